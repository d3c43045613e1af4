/*
 * Holds independent helpers for logging, files, command numbers and the error exit of a client
 * process. What they share is MainLog, which Put2MainLog_DEP writes to and the fatal branch of
 * OnErrorMess destroys. The queue and the command counter live in function statics, so they last
 * beyond the call that first uses them.
 */
#include "driver/spare/ClientUtilities.h"

#include "config/XmlDocument.h"
#include "core/ObjectRef.h"
#include "core/SystemClock.h"
#include "core/spare/MainLog.h"
#include "ied/FileJob.h"
#include "include/kivHost.h"

#include <QFile>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

struct FlagText {
    uint32_t flag;
    const char* text;
};

constexpr FlagText LineFlagTexts[] = {
    {KIV_LINE_WORK, "KIV_LINE_WORK:Признак задействованности"},
    {KIV_LINE_THREAD, "KIV_LINE_THREAD:Признак наличия активного потока обработки"},
    {KIV_LINE_ACTIVE, "KIV_LINE_ACTIVE:Состояние линии"},
    {KIV_LINE_FINISH, "KIV_LINE_FINISH:Признак завершения линии"},
    {KIV_LINE_STOP, "KIV_LINE_STOP:Признак принудительного останова"},
    {KIV_LINE_ALL_UNIT, "KIV_LINE_ALL_UNIT:Признак установки состояния всех устройств при включении линии"},
    {KIV_LINE_ABORT, "KIV_LINE_ABORT::Признак завершения и останова линии по системной ошибке"},
};

} // namespace

std::unique_ptr<MyFileWRITE> MainLog;

void Put2MainLog_DEP(const std::string& text)
{
    // Without an open MainLog the text is dropped altogether, and standard output gets nothing
    // either.
    if (!MainLog)
        return;
    std::puts(text.c_str());
    MainLog->WRString(text);
}

void MyHeapCompact()
{
    Put2MainLog("Start HeapCompact  HeapsCount = 0");
    Put2MainLog("End HeapCompact  HeapsCount = 0");
    QThread::msleep(MsPerSecond);
}

void FunPrtCause(kivLine* line)
{
    const uint32_t flags = kivFlags(line).load();
    for (const FlagText& row : LineFlagTexts) {
        // One line is printed for each set flag, and each repeats the whole flag word, not the
        // single bit.
        if (flags & row.flag)
            std::printf("\n m_line->flags = %d,  %s\n", static_cast<int>(flags), row.text);
    }
}

wylShQueue<ElemQueue4ParseRecvV2>& Queue4Parse()
{
    constexpr int Slots = 1024;
    static wylShQueue<ElemQueue4ParseRecvV2> queue(Slots);
    return queue;
}

uint8_t GetNextCmdCtlNum()
{
    static std::atomic<uint64_t> issued{0};
    // The remainder lies between 0 and 254, so adding 1 keeps 0 out of the results: counts 0, 254
    // and 255 give 1, 255 and 1. The atomic increment gives concurrent callers different counts.
    return static_cast<uint8_t>(issued++ % UINT8_MAX + 1);
}

void DeleteFileList(std::optional<OwningList<FileJob>>& jobs)
{
    jobs.reset();
}

std::string GetShortFileName(const std::string& path)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    // The length limit applies before the extension is cut.
    const std::string name = path.substr(path.rfind('/') + 1, ObjectRef::MaxItemLength);
    // Only the last extension goes: /a/b.tar.gz gives b.tar. A name without a dot stays whole, and
    // one whose only dot comes first becomes empty.
    return name.substr(0, name.rfind('.'));
}

int ReadFileToQByteA(QFile& file, QByteArray& contents)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::printf("ReadFileToQByteA: filedata %s not exist\n", qPrintable(file.fileName()));
        return -1;
    }
    // Reached only after a successful open, so a failure leaves the caller's contents as they
    // were. Text mode turns CR LF line ends into LF.
    contents = file.readAll();
    file.close();
    return 0;
}

void LoadPrjfromQByteA(const QByteArray& xml)
{
    if (!XmlDocument().parseWhole({xml.constData(), static_cast<size_t>(xml.size())}).empty())
        std::puts("LoadPrjfromQByteA: error");
}

void ConClient::OnErrorMess(int code)
{
    if (code < 1) {
        std::puts("Small error");
        return;
    }
    // The log writer is destroyed explicitly before std::exit starts tearing down the remaining
    // static objects.
    MainLog.reset();
    std::exit(EXIT_FAILURE);
}
