#pragma once

// The walk through the device's COMTRADE files: one at a time is opened, read until the device says that no more
// follows or the size that the listing gave is reached, and closed. What is read is not kept. The parsers give 0.

#include "ied/UIedClass.h"

#include <string_view>

/// What the line lists at every t3.
constexpr std::string_view ComtradeDirectory = "COMTRADE/";

int ParseFileDirectoryResp(const FileDirectoryResponse& response, vuIedRT& ied);
int ParseFileOpenResp(const FileOpenResponse& response, vuIedRT& ied);
int ParseFileReadResp(const FileReadResponse& response, vuIedRT& ied);
int ParseFileCloseResp(vuIedRT& ied);
/// Sends the next request of the walk, if there is one to make.
void FileOper(vuIedRT& ied);

bool isFileRequest(const ElemReq4Cfg& request);
/// Whether the request asks for the listing of ComtradeDirectory.
bool isListing(const ServiceRequest& service);
bool isListing(const ElemReq4Cfg& request);
/// Whether a request of the walk waits for its answer; the listing that starts a walk is not one of them.
bool fileWalkWaits(const vuIedRT& ied);
/// After a read that the device has turned down, all that is left is to close the file.
void stopReadingFile(vuIedRT& ied);
/// The end of a connection closes the open file; its job begins again.
void resetOpenFileJob(vuIedRT& ied);
