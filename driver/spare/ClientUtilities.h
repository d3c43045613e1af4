#pragma once

// Small things of the client module that the line has no use for.

#include "core/ObjectList.h"
#include "core/ULogClasses.h"
#include "core/UShQueueN.h"
#include "core/spare/ElemQueue4ParseRecvV2.h"

#include <QObject>
#include <QTimer>

#include <optional>

class QFile;
struct FileJob;
struct kivLine;

/// The writer of the main log, if somebody has opened one.
extern std::unique_ptr<MyFileWRITE> MainLog;
/// Writes to standard output and to MainLog, when there is one.
void Put2MainLog_DEP(const std::string& text);
void MyHeapCompact();
/// Describes each line flag that is set, on standard output.
void FunPrtCause(kivLine* line);

/// A queue for received packets; it takes 8 MiB, so it is made on first use.
wylShQueue<ElemQueue4ParseRecvV2>& Queue4Parse();
/// 1 to 255, and round again.
uint8_t GetNextCmdCtlNum();
void DeleteFileList(std::optional<OwningList<FileJob>>& jobs);

/// Without its folder and its extension.
std::string GetShortFileName(const std::string& path);
/// 0, or -1 when the file cannot be opened.
int ReadFileToQByteA(QFile& file, QByteArray& contents);
/// Only says whether the bytes are XML.
void LoadPrjfromQByteA(const QByteArray& xml);

/// The error handling of a client that has the process to itself.
class ConClient {
public:
    /// A code of 1 or more ends the process.
    static void OnErrorMess(int code);
    static void MyException() { OnErrorMess(1); }
};

/// A timer to hang a trial of commands on.
class TestCmdClient61850 : public QObject {
public:
    TestCmdClient61850()
    {
        connect(&timer, &QTimer::timeout, this, [] {});
    }

    QTimer timer;
};
