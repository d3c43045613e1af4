#pragma once

#include "driver/LineLifecycle.h"
#include "tools/host/Line.h"
#include "tools/host/MemoryChannel.h"
#include "tools/host/Recorder.h"
#include "tools/host/ScratchDirectory.h"

#include <gmock/gmock.h>

/// The smallest protocol: it echoes what it reads, and sends the text of each routed value.
class EchoProtocol : public CKivProtocol {
public:
    using CKivProtocol::AsciiToByteArray;
    using CKivProtocol::CKivProtocol;
    using CKivProtocol::ConvertVarToType;
    using CKivProtocol::KivVariantToText;
    using CKivProtocol::m_drv;
    using CKivProtocol::m_open_timeout;
    using CKivProtocol::ManualSrcByPass;
    using CKivProtocol::ownVariant;
    using CKivProtocol::PrintDrvFlags;

    Mode mode = Mode::Client;
    Mode OperationMode() const override { return mode; }

    void Connect() override
    {
        if (IsEnabled())
            openDriver();
        CKivProtocol::Connect();
    }

    void ProcessingInput() override
    {
        uint8_t byte = 0;
        if (readDriver(&byte, 1, 0) != 1)
            return;
        if (byte == Poison)
            throw std::runtime_error("poisoned");
        m_output.push_back(byte);
    }

    void ProcessingOutput() override
    {
        if (writeDriver(&m_output.front(), 1, 0) == 1)
            m_output.pop_front();
    }

    void ProcessingRouter() override
    {
        kivTag* tag = nullptr;
        const VariantPtr value = ownVariant(m_srv->NextRoutedValue(m_line, &tag));
        const std::string_view text = viewOf(value->value.block);
        m_output.insert(m_output.end(), text.begin(), text.end());
    }

    static constexpr uint8_t Poison = 0xFF;
};

inline std::unique_ptr<CKivProtocol> makeEcho(kivLine* line, kivSrvInterface* services)
{
    return std::make_unique<EchoProtocol>(line, services);
}

/// A protocol that the test calls step by step, on a clock that stands still.
class SteppedProtocol : public testing::Test {
protected:
    SteppedProtocol() { config.params = {{"driver", "Tcp"}}; }

    void create(std::shared_ptr<host::Group> group = nullptr)
    {
        protocol.reset();
        line.emplace(config, clock, heard, host::always(channel), std::move(group));
        protocol.emplace(line->record(), host::services());
        ASSERT_TRUE(protocol->Init());
    }

    void connect()
    {
        protocol->m_drv = protocol->CreateDriver(false);
        protocol->Connect();
        ASSERT_TRUE(protocol->IsActive());
    }

    void deliver(uint8_t code, const std::string& text = {}, uint64_t sender = host::Line::Console)
    {
        line->send(code, text, sender);
        protocol->ProcessingMessage();
    }

    std::optional<uint32_t> reconnectionDelay() { return line->timers().delayOf(0); }

    host::ScratchDirectory directory;
    host::LineConfig config;
    host::Clock clock{host::Clock::Mode::Simulated};
    host::Recorder heard;
    std::shared_ptr<host::MemoryChannel> channel = std::make_shared<host::MemoryChannel>();
    std::optional<host::Line> line;
    std::optional<EchoProtocol> protocol;
};

/// A protocol that runs its loop on a thread of its own.
class RunningProtocol : public testing::Test {
protected:
    RunningProtocol() { config.params = {{"driver", "Tcp"}}; }

    void start()
    {
        const auto init = [](kivLine* record, kivSrvInterface* table) { return initLine(record, table, makeEcho); };
        const auto channels = [this](uint32_t kind) { return kind == KIV_KIND_TCP_SERVER ? tool : channel; };
        line.emplace(config, clock, heard, channels);
        ASSERT_TRUE(line->init({init, runLine}));
        line->start();
        settle();
    }

    void settle()
    {
        ASSERT_TRUE(host::waitUntil([&] { return line->isIdle() || line->hasEnded(); }));
    }

    void advance(uint64_t ms)
    {
        settle();
        clock.advance(ms);
        settle();
    }

    host::ScratchDirectory directory;
    host::LineConfig config;
    host::Clock clock{host::Clock::Mode::Test};
    host::Recorder heard;
    std::shared_ptr<host::MemoryChannel> channel = std::make_shared<host::MemoryChannel>();
    std::shared_ptr<host::MemoryChannel> tool =
        std::make_shared<host::MemoryChannel>(host::MemoryChannel::Opening::Stall);
    std::optional<host::Line> line;
};
