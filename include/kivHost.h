#pragma once

// Everything that a host and this line driver share: records, flags, services and entry points.
//
// The host owns all records. They are packed, so copy a field before binding a reference to it. Fields named
// `host...` are the host's own bytes, and a host's records may go on after the last field shown here.
// The words that both sides change are read and written only through the helpers at the end of this file.

#include <cstddef>
#include <cstdint>

/// Line flags.
inline constexpr uint32_t KIV_LINE_WORK = 0x01;     ///< The line is in use.
inline constexpr uint32_t KIV_LINE_THREAD = 0x02;   ///< Its thread exists.
inline constexpr uint32_t KIV_LINE_ACTIVE = 0x04;   ///< The state last reported.
inline constexpr uint32_t KIV_LINE_FINISH = 0x08;   ///< The host wants KivRun to return.
inline constexpr uint32_t KIV_LINE_STOP = 0x10;     ///< Forced stop, set and cleared by the driver.
inline constexpr uint32_t KIV_LINE_ALL_UNIT = 0x80; ///< All units follow the state of the line.
inline constexpr uint32_t KIV_LINE_ABORT = 0x100;   ///< Finish and stop on a system error.
inline constexpr uint32_t KIV_LINE_OPENING = 0x200; ///< The driver's own: it is opening the channel.

/// Either bit enables a group.
inline constexpr uint32_t KIV_GROUP_ENABLED = 0x01;
inline constexpr uint32_t KIV_GROUP_OBJECT_ENABLED = 0x02;

/// Channel driver flags.
inline constexpr uint32_t KIV_DRIVER_ACTIVE = 0x01; ///< Connected.
inline constexpr uint32_t KIV_DRIVER_READ = 0x02;   ///< There is data to read.
inline constexpr uint32_t KIV_DRIVER_WRITE = 0x04;  ///< Ready to write.
inline constexpr uint32_t KIV_DRIVER_ERROR = 0x08;
inline constexpr uint32_t KIV_DRIVER_CONNECTING = 0x10;
inline constexpr uint32_t KIV_DRIVER_LISTENING = 0x20;
inline constexpr uint32_t KIV_DRIVER_REOPEN = 0x40; ///< A server that wants another DriverOpen.

/// Channel driver kinds.
inline constexpr uint32_t KIV_KIND_TCP_CLIENT = 2;
inline constexpr uint32_t KIV_KIND_TCP_SERVER = 3;
inline constexpr uint32_t KIV_KIND_UDP = 4;
inline constexpr uint32_t KIV_KIND_SERIAL = 5;
inline constexpr uint32_t KIV_KIND_VARIANT = 16; ///< Added to a kind to ask for its variant.

/// Message codes.
inline constexpr uint8_t KIV_MSG_DISCONNECT = 1; ///< Disconnect and clear the forced stop.
inline constexpr uint8_t KIV_MSG_RECONNECT = 2;  ///< The same, then connect again soon.
inline constexpr uint8_t KIV_MSG_STOP = 3;       ///< Disconnect and set the forced stop.
inline constexpr uint8_t KIV_MSG_STATISTICS = 34;
inline constexpr uint8_t KIV_MSG_CONSOLE = 44;
inline constexpr uint8_t KIV_MSG_CONSOLE_ANSWER = 45;
inline constexpr uint8_t KIV_MSG_PRIORITIES = 48; ///< Work out the open time-out from the line priorities.
inline constexpr uint8_t KIV_MSG_AUTOCONFIGURATION = 49;

/// Size of the text buffer that GetMessage fills.
inline constexpr size_t KIV_MSG_TEXT_SIZE = 1024;

/// kivVariant::TYPE.
inline constexpr uint8_t KIV_TYPE_NONE = 0;
inline constexpr uint8_t KIV_TYPE_BYTE = 1;
inline constexpr uint8_t KIV_TYPE_INTEGER = 2;
inline constexpr uint8_t KIV_TYPE_DOUBLE = 3;
inline constexpr uint8_t KIV_TYPE_BLOCK = 4;
inline constexpr uint8_t KIV_TYPE_SHORT_TEXT = 5;

inline constexpr size_t KIV_SHORT_TEXT_SIZE = 37;

/// kivVariant::cot, the cause of transmission.
inline constexpr uint8_t KIV_CAUSE_NONE = 0;
inline constexpr uint8_t KIV_CAUSE_POSITIVE_ACK = 10;
inline constexpr uint8_t KIV_CAUSE_NEGATIVE_ACK = 11;

/// kivVariant::FLAG, the host's quality bits; 0 is a good value.
inline constexpr uint32_t KIV_QUALITY_BAD_REFERENCE = 0x001;
inline constexpr uint32_t KIV_QUALITY_FAILURE = 0x002;
inline constexpr uint32_t KIV_QUALITY_OLD_DATA = 0x004;
inline constexpr uint32_t KIV_QUALITY_OPERATOR_BLOCKED = 0x008;
inline constexpr uint32_t KIV_QUALITY_OSCILLATORY = 0x010;
inline constexpr uint32_t KIV_QUALITY_OUT_OF_RANGE = 0x020;
inline constexpr uint32_t KIV_QUALITY_OVERFLOW = 0x040;
inline constexpr uint32_t KIV_QUALITY_SUBSTITUTED = 0x080;
inline constexpr uint32_t KIV_QUALITY_INCONSISTENT = 0x100;
inline constexpr uint32_t KIV_QUALITY_INACCURATE = 0x200;
inline constexpr uint32_t KIV_QUALITY_TEST = 0x400;
inline constexpr uint32_t KIV_QUALITY_UNDEFINED_POSITION = 0x10000; ///< Doubtful, or a double point in no position.
inline constexpr uint32_t KIV_QUALITY_RESERVED = 0x20000;           ///< Passed through; it has no meaning here.

/// kivParamValue::type.
inline constexpr uint32_t KIV_PARAM_BOOL = 1;
inline constexpr uint32_t KIV_PARAM_INTEGER = 2;
inline constexpr uint32_t KIV_PARAM_DOUBLE = 3;
inline constexpr uint32_t KIV_PARAM_TEXT = 4;

/// kivTag::kind.
inline constexpr uint8_t KIV_TAG_MANUAL_SOURCE = 1; ///< Its value may be passed on to its related tags.
inline constexpr uint8_t KIV_TAG_ACKNOWLEDGED = 3;  ///< Values written to it carry an acknowledgement cause.

/// kivConversion::kind.
inline constexpr uint32_t KIV_CONVERSION_LINEAR = 1;
inline constexpr uint32_t KIV_CONVERSION_INVERSION = 2;

/// Log levels.
inline constexpr int KIV_LOG_ERROR = 3;
inline constexpr int KIV_LOG_INFO = 4;
inline constexpr int KIV_LOG_TRACE = 5;

inline constexpr size_t KIV_TAG_LISTS = 4;
inline constexpr size_t KIV_COMMAND_LIST = 1;              ///< The tag list that may hold command tags.
inline constexpr uint32_t KIV_BLOCK_DESCRIPTION = 4;       ///< For GetUnitBlock: the IED description.
inline constexpr uint32_t KIV_WAKE_VALUES = 4;             ///< For WakeLine: values wait to be delivered.
inline constexpr uint32_t KIV_NO_TIMER_DELAY = 0xFFFFFFFF; ///< From NextTimerDelay: no timer runs.

/// Names the parameters of a line, unit or tag; 0 when it has none.
using kivParamHandle = uint64_t;

#pragma pack(push, 1)

struct kivBlock {
    uint32_t length;
    const char* data; ///< Need not end in a zero byte.
};

struct kivShortText {
    uint8_t length;
    char data[KIV_SHORT_TEXT_SIZE];
};

union kivVarData {
    kivShortText text; // The widest member stands first, so that {} clears them all.
    uint8_t byte;
    int64_t integer;
    double real;
    kivBlock block;
};

/// A value record. Times are seconds since 1970-01-01 UTC, with the milliseconds as the fraction.
struct kivVariant {
    double DT;     ///< When the line handed the value over.
    double DTCP;   ///< Time stamp at the source.
    uint32_t FLAG; ///< KIV_QUALITY_ bits.
    kivVarData value;
    uint8_t TYPE;
    uint8_t cot;
};

struct kivParamValue {
    uint32_t type;
    union {
        kivBlock text;
        uint8_t boolean;
        int32_t integer;
        double real;
    };
};

struct kivLinearConversion {
    double scale;
    double offset;
};

struct kivConversion {
    uint32_t kind;
    union {
        kivLinearConversion linear;
        uint8_t inverted;
    };
};

struct kivTag {
    uint32_t number;
    kivParamHandle params;
    uint8_t host12[20];
    uint8_t kind;
    kivConversion* conversion;
    uint32_t relatedCount;
    kivTag** related;
};

struct kivUnit {
    uint32_t number;
    kivParamHandle params;
    uint8_t host12[8];
    uint32_t tagCount[KIV_TAG_LISTS];
    kivTag** tags[KIV_TAG_LISTS];
};

struct kivGroupObject {
    uint8_t host0[48];
    uint32_t flags;
    uint32_t debugLevel[2];
    uint8_t host60[8];
    const char* configPath; ///< The host's configuration file.
};

struct kivLine;

struct kivGroup {
    uint8_t host0[12];
    kivGroupObject* object;
    uint32_t lineCount;
    kivLine** lines;
    uint8_t host32[48];
    uint32_t flags;
    uint8_t host84[4];
    kivLine* mainLine;
};

struct kivLine {
    uint32_t number;
    kivParamHandle params;
    kivGroup* group;
    uint8_t host20[4];
    kivUnit** units;
    uint8_t host32[4];
    uint32_t tagCount0;
    uint8_t host40[4];
    uint32_t tagCount2;
    uint8_t host48[8];
    kivTag** tags0;
    uint8_t host64[8];
    kivTag** tags2;
    uint8_t host80[16];
    uint32_t flags;
    uint32_t debugLevel[2];
    uint32_t priority;       ///< A smaller number is served first.
    uint32_t lastReportTick; ///< TickCount at the last ReportLineState.
    uint8_t host116[16];
    uint32_t messageCount;
    uint8_t host136[4];
    uint32_t routedCount;
};

/// The codes for parity and stop bits are those of Qt's serial port; -1 is a setting that makes no sense.
struct kivSerialSettings {
    char name[16]; ///< Has no terminating zero when it is full.
    int32_t baudRate;
    int32_t dataBits;
    int32_t parity;
    int32_t stopBits;
};

/// A channel driver.
struct kivDriver {
    uint32_t kind;
    uint8_t host4[8];
    uint32_t flags;
    uint8_t host16[36];
    union {
        char address[80]; ///< Has no terminating zero when it is full.
        kivSerialSettings serial;
    };
    uint32_t port;
    uint32_t localPort;
};

/// What SplitTime makes of a time.
struct kivTimeParts {
    int32_t year, month, day, hour, minute, second, millisecond;
};

/// The host's services. One may be called for a line from the thread of another. Times are in milliseconds.
struct kivSrvInterface {
    void* host0;
    /// True when stored. The host copies what it keeps, here and in SendMessage, and the driver frees the record.
    bool (*WriteTagValue)(kivTag* tag, kivVariant* value);
    void (*SendMessage)(uint64_t sender, kivVariant* valueOrNull, kivLine* line, uint8_t code, const char* text);
    kivVariant* (*NextRoutedValue)(kivLine* line, kivTag** tag);
    void* host4[2];
    /// `text` has KIV_MSG_TEXT_SIZE bytes. True when a message was taken.
    bool (*GetMessage)(kivLine* line, kivVariant** valueOrNull, uint64_t* sender, uint8_t* code, char* text);
    /// A message, a routed value, a change of the connection, WakeLine or the finish flag each ends one wait, also
    /// when it came before the wait. Data to read ends it as well; a channel that could merely be written does not.
    uint32_t (*WaitEvents)(kivLine* line, uint32_t ms);
    void (*Sleep)(uint32_t ms);
    /// Also updates kivLine::lastReportTick.
    void (*ReportLineState)(kivLine* line, bool active);
    void* host10;
    void (*Log)(kivLine* line, int level, const char* function, const char* text, int, int);
    void (*GroupLog)(kivGroupObject* object, int level, const char* function, const char* text);
    void* host13[2];
    kivTag* (*FindTag)(kivLine* line, uint32_t number); ///< May be null.
    void* host16[3];
    void (*SetLineFlag)(kivLine* line, uint32_t flag, bool on);
    void* host20;
    void (*WakeLine)(kivLine* line, uint32_t reason);
    void* host22;
    kivVariant* (*NewVariant)(kivLine* line);
    /// Frees a block only if the host allocated it; one that the driver pointed the record at stays the driver's.
    void (*FreeVariant)(kivVariant* value);
    void* host25[2];
    void (*CopyVariant)(kivVariant* to, const kivVariant* from); ///< May be null.
    /// Makes the value a block that holds a copy of the bytes.
    void (*SetVariantBlock)(kivVariant* value, const void* bytes, uint32_t length);
    void (*FreeVariantBlock)(kivVariant* value); ///< May be null.
    void* host30[2];
    uint32_t (*ParamCount)(kivParamHandle params);
    bool (*ParamValueAt)(kivParamHandle params, uint32_t index, kivParamValue* value);
    bool (*GetParam)(kivParamHandle params, const char* name, kivParamValue* value);
    const char* (*ParamNameAt)(kivParamHandle params, uint32_t index);
    void* host36[2];
    /// Timers 0 to 31 fire once; 0 ms stops one.
    void (*SetTimer)(kivLine* line, int id, uint32_t ms);
    uint32_t (*NextTimerDelay)(kivLine* line);
    /// The id of a timer that is due, which thereby stops running.
    int (*ExpiredTimer)(kivLine* line);
    /// Bit i stands for timer i.
    uint32_t (*RunningTimers)(kivLine* line);
    bool (*TimerExpired)(kivLine* line);
    /// Precedes the orderly release of a connected line.
    void (*LineConcluding)(kivLine* line);
    double (*Now)(kivLine* line);
    void* host45;
    void (*SplitTime)(double time, kivTimeParts* parts); ///< May be null.
    void* host47[2];
    /// Wraps around.
    uint32_t (*TickCount)(kivLine* line);
    kivDriver* (*DriverCreate)(kivLine* line, uint32_t kind);
    void* host51;
    /// Does not block, and does nothing while the channel is connecting.
    void (*DriverOpen)(kivDriver* drv);
    /// Clears KIV_DRIVER_ACTIVE.
    void (*DriverClose)(kivDriver* drv);
    /// Both give the byte count, 0 when nothing moved within `ms`, and less on an error or at the end of the stream.
    int (*DriverWrite)(kivDriver* drv, const void* buffer, int length, uint32_t ms);
    int (*DriverRead)(kivDriver* drv, void* buffer, int length, uint32_t ms);
    /// Refreshes the driver's flags.
    void (*DriverPoll)(kivDriver* drv);
    bool (*GetUnitBlock)(kivGroupObject* object, uint32_t block, uint32_t unitNumber, kivParamValue* value);
    void* host58;
    void (*SetParam)(kivParamHandle params, const char* name, const kivParamValue* value);
};

#pragma pack(pop)

#define KIV_EXPORT extern "C" __attribute__((visibility("default")))

/// Sets a line up. Gives its handle, or null when the start-up failed.
KIV_EXPORT void* KivInit(kivLine* line, kivSrvInterface* services);
/// Runs the line on the calling thread until KIV_LINE_FINISH or a fatal error, then destroys it.
KIV_EXPORT void KivRun(void* handle);
/// Fills in those of the pointers that are not null.
KIV_EXPORT void KivVersion(int64_t* major, int64_t* minor, int64_t* build, void* reserved, const char** text);

#undef KIV_EXPORT

#define KIV_AT(record, field, offset) static_assert(offsetof(record, field) == (offset))
#define KIV_SLOT(service, slot) KIV_AT(kivSrvInterface, service, 8 * (slot))

static_assert(sizeof(void*) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
static_assert(sizeof(kivVarData) == 38 && sizeof(kivVariant) == 60);

KIV_AT(kivLine, number, 0);
KIV_AT(kivLine, params, 4);
KIV_AT(kivLine, group, 12);
KIV_AT(kivLine, units, 24);
KIV_AT(kivLine, tagCount0, 36);
KIV_AT(kivLine, tagCount2, 44);
KIV_AT(kivLine, tags0, 56);
KIV_AT(kivLine, tags2, 72);
KIV_AT(kivLine, flags, 96);
KIV_AT(kivLine, debugLevel, 100);
KIV_AT(kivLine, priority, 108);
KIV_AT(kivLine, lastReportTick, 112);
KIV_AT(kivLine, messageCount, 132);
KIV_AT(kivLine, routedCount, 140);

KIV_AT(kivGroup, object, 12);
KIV_AT(kivGroup, lineCount, 20);
KIV_AT(kivGroup, lines, 24);
KIV_AT(kivGroup, flags, 80);
KIV_AT(kivGroup, mainLine, 88);

KIV_AT(kivGroupObject, flags, 48);
KIV_AT(kivGroupObject, debugLevel, 52);
KIV_AT(kivGroupObject, configPath, 68);

KIV_AT(kivUnit, number, 0);
KIV_AT(kivUnit, params, 4);
KIV_AT(kivUnit, tagCount, 20);
KIV_AT(kivUnit, tags, 36);

KIV_AT(kivTag, number, 0);
KIV_AT(kivTag, params, 4);
KIV_AT(kivTag, kind, 32);
KIV_AT(kivTag, conversion, 33);
KIV_AT(kivTag, relatedCount, 41);
KIV_AT(kivTag, related, 45);

KIV_AT(kivConversion, kind, 0);
KIV_AT(kivConversion, linear.scale, 4);
KIV_AT(kivConversion, linear.offset, 12);
KIV_AT(kivConversion, inverted, 4);

KIV_AT(kivVariant, DT, 0);
KIV_AT(kivVariant, DTCP, 8);
KIV_AT(kivVariant, FLAG, 16);
KIV_AT(kivVariant, value, 20);
KIV_AT(kivVariant, value.block.length, 20);
KIV_AT(kivVariant, value.block.data, 24);
KIV_AT(kivVariant, value.text.length, 20);
KIV_AT(kivVariant, value.text.data, 21);
KIV_AT(kivVariant, TYPE, 58);
KIV_AT(kivVariant, cot, 59);

KIV_AT(kivParamValue, type, 0);
KIV_AT(kivParamValue, boolean, 4);
KIV_AT(kivParamValue, integer, 4);
KIV_AT(kivParamValue, real, 4);
KIV_AT(kivParamValue, text.length, 4);
KIV_AT(kivParamValue, text.data, 8);

KIV_AT(kivDriver, kind, 0);
KIV_AT(kivDriver, flags, 12);
KIV_AT(kivDriver, address, 52);
KIV_AT(kivDriver, serial.name, 52);
KIV_AT(kivDriver, serial.baudRate, 68);
KIV_AT(kivDriver, serial.dataBits, 72);
KIV_AT(kivDriver, serial.parity, 76);
KIV_AT(kivDriver, serial.stopBits, 80);
KIV_AT(kivDriver, port, 132);
KIV_AT(kivDriver, localPort, 136);

KIV_SLOT(WriteTagValue, 1);
KIV_SLOT(SendMessage, 2);
KIV_SLOT(NextRoutedValue, 3);
KIV_SLOT(GetMessage, 6);
KIV_SLOT(WaitEvents, 7);
KIV_SLOT(Sleep, 8);
KIV_SLOT(ReportLineState, 9);
KIV_SLOT(Log, 11);
KIV_SLOT(GroupLog, 12);
KIV_SLOT(FindTag, 15);
KIV_SLOT(SetLineFlag, 19);
KIV_SLOT(WakeLine, 21);
KIV_SLOT(NewVariant, 23);
KIV_SLOT(FreeVariant, 24);
KIV_SLOT(CopyVariant, 27);
KIV_SLOT(SetVariantBlock, 28);
KIV_SLOT(FreeVariantBlock, 29);
KIV_SLOT(ParamCount, 32);
KIV_SLOT(ParamValueAt, 33);
KIV_SLOT(GetParam, 34);
KIV_SLOT(ParamNameAt, 35);
KIV_SLOT(SetTimer, 38);
KIV_SLOT(NextTimerDelay, 39);
KIV_SLOT(ExpiredTimer, 40);
KIV_SLOT(RunningTimers, 41);
KIV_SLOT(TimerExpired, 42);
KIV_SLOT(LineConcluding, 43);
KIV_SLOT(Now, 44);
KIV_SLOT(SplitTime, 46);
KIV_SLOT(TickCount, 49);
KIV_SLOT(DriverCreate, 50);
KIV_SLOT(DriverOpen, 52);
KIV_SLOT(DriverClose, 53);
KIV_SLOT(DriverWrite, 54);
KIV_SLOT(DriverRead, 55);
KIV_SLOT(DriverPoll, 56);
KIV_SLOT(GetUnitBlock, 57);
KIV_SLOT(SetParam, 59);

#undef KIV_SLOT
#undef KIV_AT

/// Atomic access to one 32-bit word of a record, which the host keeps on a 4-byte boundary.
class kivWord {
public:
    kivWord(void* record, size_t offset)
        : m_word(static_cast<uint32_t*>(static_cast<void*>(static_cast<char*>(record) + offset)))
    {
    }

    uint32_t load() const { return __atomic_load_n(m_word, __ATOMIC_ACQUIRE); }
    void store(uint32_t value) const { __atomic_store_n(m_word, value, __ATOMIC_RELEASE); }
    /// Whether any of the bits is set.
    bool has(uint32_t bits) const { return (load() & bits) != 0; }
    void set(uint32_t bits) const { __atomic_fetch_or(m_word, bits, __ATOMIC_ACQ_REL); }
    void clear(uint32_t bits) const { __atomic_fetch_and(m_word, ~bits, __ATOMIC_ACQ_REL); }

private:
    uint32_t* m_word;
};

// clang-format off
inline kivWord kivFlags(kivLine* line) { return {line, offsetof(kivLine, flags)}; }
inline kivWord kivFlags(kivDriver* drv) { return {drv, offsetof(kivDriver, flags)}; }
inline kivWord kivFlags(kivGroup* group) { return {group, offsetof(kivGroup, flags)}; }
inline kivWord kivFlags(kivGroupObject* object) { return {object, offsetof(kivGroupObject, flags)}; }
inline kivWord kivLastReportTick(kivLine* line) { return {line, offsetof(kivLine, lastReportTick)}; }
inline kivWord kivMessageCount(kivLine* line) { return {line, offsetof(kivLine, messageCount)}; }
inline kivWord kivRoutedCount(kivLine* line) { return {line, offsetof(kivLine, routedCount)}; }
// clang-format on

/// The higher of the two debug levels of a line or a group object.
template <class Record>
uint32_t kivDebugLevel(Record* record)
{
    const uint32_t first = kivWord(record, offsetof(Record, debugLevel)).load();
    const uint32_t second = kivWord(record, offsetof(Record, debugLevel) + sizeof(uint32_t)).load();
    return first > second ? first : second;
}
