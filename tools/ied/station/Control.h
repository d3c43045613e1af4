#pragma once

#include "tools/ied/station/ReportBlock.h"

namespace sim {

/// A controllable data object, with the state machine of its control model.
class Control {
public:
    Control(Station& station, const std::string& reference, const ControlOptions& options);

    /// The read of SBO.
    AccessResult select(Peer& peer);
    /// The write of SBOw, Oper or Cancel, with a value that its type admits.
    WriteResult write(Peer& peer, const Variable& service, const Value& value);
    void terminate(bool positive);
    void deselect() { m_selector = nullptr; }
    void associationEnded(const Peer& peer);

    bool isSelected() const;
    void setOutcome(ControlOutcome outcome) { m_outcome = outcome; }
    const std::vector<Value>& operations() const { return m_operations; }

private:
    enum class AddCause {
        NotSupported = 1,
        SelectFailed = 3,
        BlockedByInterlocking = 10,
        TimeLimitOver = 16,
        NotSelected = 18,
        AlreadySelected = 19,
        InconsistentParameters = 26,
        LockedByOtherClient = 27
    };

    /// A written structure, with the names of its components.
    struct Command {
        Peer* peer;
        std::string reference;
        Value value;
    };

    ControlModel model() const { return static_cast<ControlModel>(m_ctlModel->own.number); }
    bool needsSelection() const { return model() == ControlModel::Select || model() == ControlModel::SelectEnhanced; }
    bool isEnhanced() const
    {
        return model() == ControlModel::DirectEnhanced || model() == ControlModel::SelectEnhanced;
    }
    void grantSelection(Peer& peer, std::optional<Value> value);
    WriteResult selectWithValue(const Command& command);
    WriteResult cancel(const Command& command);
    WriteResult operate(const Command& command);
    std::optional<AddCause> consumeSelection(const Command& command);
    void moveStatus(const Value& ctlVal);
    static Value lastApplError(const Command& command, AddCause cause);
    static WriteResult refuse(const Command& command, AddCause cause);

    Station& m_station;
    std::string m_reference;
    Variable* m_status;
    const Variable* m_ctlModel;
    const Variable* m_sboTimeout;
    ControlOutcome m_outcome = ControlOutcome::Accept;
    const Peer* m_selector = nullptr;
    Clock::time_point m_selectedAt;
    std::optional<Value> m_selectedWith;
    std::optional<Command> m_running;
    std::vector<Value> m_operations;
};

} // namespace sim
