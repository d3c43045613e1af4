#pragma once

// The request builders. Each gives a new PDU with invoke id 0; the real one is written when the request is queued.

#include "asn1/Mms.h"
#include "ied/NameScope.h"
#include "mms/DataValues.h"

#include <functional>
#include <string>
#include <string_view>

class StringList;
struct DatGetFileAttribReq;

/// Turns the logical device of a configured reference into the device's domain. When empty, they are the same.
using DomainOf = std::function<std::string(std::string_view)>;

// Name lists.

struct GetNameListReqParam {
    e_BasicObjectClass objectClass = BasicObjectClass_namedVariable;
    NameScope objectScope = NameScope::Vmd;
    std::string domain;        ///< Only for NameScope::Domain.
    std::string continueAfter; ///< Empty: from the first name.
};

void MakeGetNameListReq(const GetNameListReqParam& param, GetNameListRequest& request);
MmsPduPtr pduGetNameListReq(const GetNameListReqParam& param);
MmsPduPtr pduGetNameListReqVMD(e_BasicObjectClass objectClass);
/// Asks for the variables of a domain.
MmsPduPtr pduGetNameListReqDomain(std::string_view domain, std::string_view continueAfter);
/// Asks for the data sets of the association or of the whole device.
MmsPduPtr pduGetNameListReqAAorVMD(NameScope scope);

// Variables.

MmsPduPtr pduGetReadDomainSpec(std::string_view domain, std::string_view item);
/// Reads the references from `from` up to, not including, `to`; a text without "/" is passed over.
MmsPduPtr pduGetReadDomainSpecList(const StringList& references, int from, int to, const DomainOf& domainOf = {});
/// No PDU without a value.
MmsPduPtr pduWriteDomainSpec(std::string_view domain, std::string_view item, DataPtr value);
MmsPduPtr pduGetVarAccessAttribDomainSpec(std::string_view domain, std::string_view item);

// Data sets. A reference of domain scope that has no "/", or an unknown scope, gives no PDU.

/// A member without "/" is passed over.
MmsPduPtr pduGetDefineNamedVariableListN(NameScope scope, std::string_view reference, const StringList& members,
                                         const DomainOf& domainOf = {});
/// The IED name is put in front of a domain that does not contain it.
MmsPduPtr pduGetDeleteNamedVariableListN(NameScope scope, std::string_view reference, std::string_view iedName);
/// Deletes a data set of the association.
MmsPduPtr pduGetDeleteNamedVariableList(std::string_view name);
/// `first` and `second` are domain and item, or `first` is the whole name. An unknown scope leaves the service empty.
MmsPduPtr pduGetNamedVariableListAttributes(NameScope scope, std::string_view first, std::string_view second = {});

// Files. A FRSM id is the handle that the device gives for an open file.

/// An empty argument is left out of the request.
MmsPduPtr pduGetFileDirectoryReq(std::string_view fileSpecification, std::string_view continueAfter);
/// The record's texts are the same two arguments, but the second counts only together with the first.
MmsPduPtr pduGetFileDirectoryReq(const DatGetFileAttribReq& request);
MmsPduPtr pduGetFileOpenReq(std::string_view fileName);
MmsPduPtr pduGetFileReadReq(long frsmId);
MmsPduPtr pduGetFileCloseReq(long frsmId);

/// A reject whose reason is still to be filled in.
MmsPduPtr pduRejectSimple();
inline int MakeBufSend()
{
    return 1;
}
