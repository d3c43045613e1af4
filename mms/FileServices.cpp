/*
 * Runs the walk through the listed files as a state machine. The Parse functions note an answer in
 * the current job's state, and FileOper later turns that state into the next request: open, reads,
 * close, then the next listed file. FileJobs and CurrentFileJob in the vuIedRT carry the walk from
 * call to call; until a first listing has been parsed there are no jobs, and FileOper does
 * nothing.
 */
#include "mms/FileServices.h"

#include "mms/UMMSonC.h"

#include <algorithm>

namespace {

/// The job whose file is open, or is being opened or closed.
FileJob* jobUnderWay(const vuIedRT& ied)
{
    FileJob* job = ied.FileJobs ? ied.FileJobs->Objects(ied.CurrentFileJob) : nullptr;
    return job && job->IsUnderWay() ? job : nullptr;
}

// Does nothing when no job is under way, so an answer that comes after the job has ended changes
// no job. The 0 is what the parsers give.
int setState(vuIedRT& ied, FileState state)
{
    if (FileJob* job = jobUnderWay(ied))
        job->State = state;
    return 0;
}

bool concernsOpenFile(const ElemReq4Cfg& request)
{
    const ServiceRequest_PR service = request.service().present;
    return service == ServiceRequest_PR_fileOpen || service == ServiceRequest_PR_fileRead ||
           service == ServiceRequest_PR_fileClose;
}

void takeEntry(OwningList<FileJob>& jobs, const std::string& name, const FileAttributes& attributes)
{
    if (!jobs.ObjectOf(name))
        jobs.AddObject(name, std::make_unique<FileJob>());
    FileJob& job = *jobs.ObjectOf(name);
    job.Name = name;
    job.Size = static_cast<uint32_t>(attributes.sizeOfFile);
    job.LastModified = attributes.lastModified ? textOf(*attributes.lastModified) : std::string_view();
    // A finished file becomes Listed again and is read anew after a new listing, but an open one
    // keeps its state: otherwise it would be opened again without a close.
    if (!job.IsUnderWay())
        job.State = FileState::Listed;
}

void ToFileDirectory(vuIedRT& ied, FileJob& job)
{
    // The state stays Listed; the count is what makes a later FileOper open the file instead of
    // asking again.
    ++job.DirectoryRequests;
    ied.Line->WriteMMS(pduGetFileDirectoryReq(job.Name, ""));
}

void ToFileOpen(vuIedRT& ied, int position)
{
    FileJob& job = *ied.FileJobs->Objects(position);
    // jobUnderWay finds the job by this position, so it must be set before the answer is parsed.
    ied.CurrentFileJob = position;
    job.State = FileState::OpenSent;
    job.BytesRead = 0;
    ied.Line->WriteMMS(pduGetFileOpenReq(job.Name));
}

void ToFileRead(vuIedRT& ied, const FileJob& job)
{
    ied.Line->WriteMMS(pduGetFileReadReq(job.FrsmId));
}

void ToFileClose(vuIedRT& ied, FileJob& job)
{
    job.State = FileState::CloseSent;
    ied.Line->WriteMMS(pduGetFileCloseReq(job.FrsmId));
}

/// False when the job has nothing left to ask: its open or its close was turned down.
bool continueJob(vuIedRT& ied, FileJob& job)
{
    // FileOper comes here with no open, read or close waiting, so a job still in OpenSent or
    // CloseSent got no positive answer and ends.
    if (job.State == FileState::Opened || job.State == FileState::MoreToRead)
        ToFileRead(ied, job);
    else if (job.State == FileState::ReadComplete)
        ToFileClose(ied, job);
    else
        job.State = FileState::Done;
    return job.IsUnderWay();
}

} // namespace

int ParseFileDirectoryResp(const FileDirectoryResponse& response, vuIedRT& ied)
{
    const bool first = !ied.FileJobs;
    if (first)
        ied.FileJobs.emplace();
    for (const DirectoryEntry& entry : itemsOf(response.listOfDirectoryEntry)) {
        const auto names = itemsOf(entry.fileName);
        if (!names.empty() && contains(textOf(names[0]), "COMTRADE"))
            takeEntry(*ied.FileJobs, std::string(textOf(names[0])), entry.fileAttributes);
    }
    if (first && ied.FileJobs->IsEmpty())
        ied.logErrorToBoth("ParseFileDirectoryResp", "The device lists no COMTRADE file: the line asks for its files "
                                                     "no more until it is restarted");
    return 0;
}

int ParseFileOpenResp(const FileOpenResponse& response, vuIedRT& ied)
{
    if (FileJob* job = jobUnderWay(ied))
        job->FrsmId = response.frsmID;
    return setState(ied, FileState::Opened);
}

/// A file that grows while it is read would be read for ever: it ends where the listing said.
int ParseFileReadResp(const FileReadResponse& response, vuIedRT& ied)
{
    FileJob* job = jobUnderWay(ied);
    if (!job)
        return 0;
    job->BytesRead += static_cast<uint32_t>(response.fileData.size);
    // With a size of 1000 and answers of 400 bytes, the sum goes 400, 800, 1200, and the third
    // answer ends the reading even if more follows.
    job->State = moreFollows(response) && job->BytesRead < job->Size ? FileState::MoreToRead : FileState::ReadComplete;
    return 0;
}

int ParseFileCloseResp(vuIedRT& ied)
{
    return setState(ied, FileState::Done);
}

void FileOper(vuIedRT& ied)
{
    if (!ied.FileJobs || std::any_of(ied.ConfReqArray.begin(), ied.ConfReqArray.end(), concernsOpenFile))
        return;
    if (FileJob* job = jobUnderWay(ied); job && continueJob(ied, *job))
        return;
    // A job that has just ended falls through to here, so the next file starts in the same call.
    for (int i = 0; i < ied.FileJobs->Count(); ++i) {
        FileJob& job = *ied.FileJobs->Objects(i);
        if (job.State == FileState::Listed)
            return job.DirectoryRequests == 0 ? ToFileDirectory(ied, job) : ToFileOpen(ied, i);
    }
}

bool isListing(const ServiceRequest& service)
{
    if (service.present != ServiceRequest_PR_fileDirectory)
        return false;
    const FileName_t* specification = service.choice.fileDirectory.fileSpecification;
    return specification && !itemsOf(*specification).empty() && textOf(itemsOf(*specification)[0]) == ComtradeDirectory;
}

bool isListing(const ElemReq4Cfg& request)
{
    return isListing(request.service());
}

bool isFileRequest(const ElemReq4Cfg& request)
{
    return concernsOpenFile(request) || request.service().present == ServiceRequest_PR_fileDirectory;
}

bool fileWalkWaits(const vuIedRT& ied)
{
    return std::any_of(ied.ConfReqArray.begin(), ied.ConfReqArray.end(),
                       [](const ElemReq4Cfg& request) { return isFileRequest(request) && !isListing(request); });
}

void stopReadingFile(vuIedRT& ied)
{
    // FileOper answers this state with the close request.
    setState(ied, FileState::ReadComplete);
}

void resetOpenFileJob(vuIedRT& ied)
{
    // Its directory request has been counted already, so the walk takes the file up again with the
    // open.
    setState(ied, FileState::Listed);
}
