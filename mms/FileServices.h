#pragma once

// The walk through the device's COMTRADE files: one at a time is opened, read to its end and closed. What is read is
// not kept. The parsers give 0.

#include "ied/UIedClass.h"

int ParseFileDirectoryResp(const FileDirectoryResponse& response, vuIedRT& ied);
int ParseFileOpenResp(const FileOpenResponse& response, vuIedRT& ied);
int ParseFileReadResp(const FileReadResponse& response, vuIedRT& ied);
int ParseFileCloseResp(vuIedRT& ied);
/// Sends the next request of the walk, if there is one to make.
void FileOper(vuIedRT& ied);

bool isFileRequest(const ElemReq4Cfg& request);
/// The directory whose listing begins each walk.
inline constexpr const char* ListedDirectory = "COMTRADE/";
/// Whether the request asks for the listing of ListedDirectory.
bool isListing(const ElemReq4Cfg& request);
/// After a read that the device has turned down, all that is left is to close the file.
void stopReadingFile(vuIedRT& ied);
/// The end of a connection closes the open file; its job begins again.
void resetOpenFileJob(vuIedRT& ied);
