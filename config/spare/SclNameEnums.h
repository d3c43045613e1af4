#pragma once

// The enumerations of the substation configuration language (IEC 61850-6).
#include "config/spare/CompositeEnum.h"

inline constexpr auto tPredefinedPTypeEnum_List = numberedRows(
    "IP", "IP-SUBNET", "IP-GATEWAY", "OSI-NSAP", "OSI-TSEL", "OSI-SSEL", "OSI-PSEL", "OSI-AP-Title", "OSI-AP-Invoke",
    "OSI-AE-Qualifier", "OSI-AE-Invoke", "MAC-Address", "APPID", "VLAN-PRIORITY", "VLAN-ID");
using tPredefinedPTypeEnum = TableEnum<tPredefinedPTypeEnum_List>;

/// "VisString64" and "VisString65" share a value.
inline constexpr std::array<EnumRow, 25> tPredefinedBasicTypeEnum_List{
    {{"BOOLEAN", 0},       {"INT8", 1},       {"INT16", 2},        {"INT24", 3},        {"INT32", 4},
     {"INT128", 5},        {"INT8U", 6},      {"INT16U", 7},       {"INT24U", 8},       {"INT32U", 9},
     {"FLOAT32", 10},      {"FLOAT64", 11},   {"Enum", 12},        {"Dbpos", 13},       {"Tcmd", 14},
     {"Quality", 15},      {"Timestamp", 16}, {"VisString32", 17}, {"VisString64", 18}, {"VisString65", 18},
     {"VisString255", 19}, {"Octet64", 20},   {"Struct", 21},      {"EntryTime", 22},   {"Unicode255", 23}}};
using tPredefinedBasicTypeEnum = TableEnum<tPredefinedBasicTypeEnum_List>;

inline constexpr auto tPredefinedCDCEnum_List = numberedRows(
    "SPS", "DPS", "INS", "ACT", "ACD", "SEC", "BCR", "MV", "CMV", "SAV", "WYE", "DEL", "SEQ", "HMV", "HWYE", "HDEL",
    "SPC", "DPC", "INC", "BSC", "ISC", "APC", "SPG", "ING", "ASG", "CURVE", "DPL", "LPL", "CSD");
using tPredefinedCDCEnum = TableEnum<tPredefinedCDCEnum_List>;

inline constexpr auto tDomainLNGroupAEnum_List = numberedRows("ANCR", "ARCO", "ATCC", "AVCO");
using tDomainLNGroupAEnum = TableEnum<tDomainLNGroupAEnum_List>;

inline constexpr auto tDomainLNGroupCEnum_List = numberedRows("CILO", "CSWI", "CALH", "CCGR", "CPOW");
using tDomainLNGroupCEnum = TableEnum<tDomainLNGroupCEnum_List>;

inline constexpr auto tDomainLNGroupGEnum_List = numberedRows("GAPC", "GGIO", "GSAL");
using tDomainLNGroupGEnum = TableEnum<tDomainLNGroupGEnum_List>;

inline constexpr auto tDomainLNGroupIEnum_List = numberedRows("IHMI", "IARC", "ITCI", "ITMI");
using tDomainLNGroupIEnum = TableEnum<tDomainLNGroupIEnum_List>;

inline constexpr auto tDomainLNGroupMEnum_List =
    numberedRows("MMXU", "MDIF", "MHAI", "MHAN", "MMTR", "MMXN", "MSQI", "MSTA");
using tDomainLNGroupMEnum = TableEnum<tDomainLNGroupMEnum_List>;

inline constexpr auto tDomainLNGroupPEnum_List = numberedRows(
    "PDIF", "PDIS", "PDIR", "PDOP", "PDUP", "PFRC", "PHAR", "PHIZ", "PIOC", "PMRI", "PMSS", "POPF", "PPAM", "PSCH",
    "PSDE", "PTEF", "PTOC", "PTOF", "PTOV", "PTRC", "PTTR", "PTUC", "PTUV", "PUPF", "PTUF", "PVOC", "PVPH", "PZSU");
using tDomainLNGroupPEnum = TableEnum<tDomainLNGroupPEnum_List>;

inline constexpr auto tDomainLNGroupREnum_List =
    numberedRows("RSYN", "RDRE", "RADR", "RBDR", "RDRS", "RBRF", "RDIR", "RFLO", "RPSB", "RREC");
using tDomainLNGroupREnum = TableEnum<tDomainLNGroupREnum_List>;

inline constexpr auto tDomainLNGroupSEnum_List = numberedRows("SARC", "SIMG", "SIML", "SPDC");
using tDomainLNGroupSEnum = TableEnum<tDomainLNGroupSEnum_List>;

inline constexpr auto tDomainLNGroupTEnum_List = numberedRows("TCTR", "TVTR");
using tDomainLNGroupTEnum = TableEnum<tDomainLNGroupTEnum_List>;

inline constexpr auto tDomainLNGroupXEnum_List = numberedRows("XCBR", "XSWI");
using tDomainLNGroupXEnum = TableEnum<tDomainLNGroupXEnum_List>;

inline constexpr auto tDomainLNGroupYEnum_List = numberedRows("YPTR", "YEFN", "YLTC", "YPSH");
using tDomainLNGroupYEnum = TableEnum<tDomainLNGroupYEnum_List>;

inline constexpr auto tDomainLNGroupZEnum_List =
    numberedRows("ZAXN", "ZBAT", "ZBSH", "ZCAB", "ZCAP", "ZCON", "ZGEN", "ZGIL", "ZLIN", "ZMOT", "ZREA", "ZRRC", "ZSAR",
                 "ZTCF", "ZTCR");
using tDomainLNGroupZEnum = TableEnum<tDomainLNGroupZEnum_List>;

inline constexpr auto tLLN0Enum_List = numberedRows("LLN0");
using tLLN0Enum = TableEnum<tLLN0Enum_List>;

inline constexpr auto tLPHDEnum_List = numberedRows("LPHD");
using tLPHDEnum = TableEnum<tLPHDEnum_List>;

inline constexpr auto tPredefinedGeneralEquipmentEnum_List = numberedRows("AXN", "BAT", "MOT");
using tPredefinedGeneralEquipmentEnum = TableEnum<tPredefinedGeneralEquipmentEnum_List>;

inline constexpr auto tTransformerWindingEnum_List = numberedRows("PTW");
using tTransformerWindingEnum = TableEnum<tTransformerWindingEnum_List>;

inline constexpr auto tPowerTransformerEnum_List = numberedRows("PTR");
using tPowerTransformerEnum = TableEnum<tPowerTransformerEnum_List>;

inline constexpr auto tPredefinedCommonConductingEquipmentEnum_List =
    numberedRows("CBR", "DIS", "VTR", "CTR", "GEN", "CAP", "REA", "CON", "MOT", "EFN", "PSH", "BAT", "BSH", "CAB",
                 "GIL", "LIN", "RRC", "SAR", "TCF", "TCR", "IFL");
using tPredefinedCommonConductingEquipmentEnum = TableEnum<tPredefinedCommonConductingEquipmentEnum_List>;

inline constexpr auto tPredefinedPart81AttributeNameEnum_List = numberedRows("SBO", "SBOw", "Oper", "Cancel");
using tPredefinedPart81AttributeNameEnum = TableEnum<tPredefinedPart81AttributeNameEnum_List>;

inline constexpr auto tPredefinedAttributeNameEnum_List = numberedRows("T", "Test", "Check", "SIUnit");
using tPredefinedAttributeNameEnum = TableEnum<tPredefinedAttributeNameEnum_List>;

using tExtensionPTypeEnum = tExtension_myBaseEnum;
using tExtensionBasicTypeEnum = tExtension_myBaseEnum;
using tExtensionCDCEnum = tExtension_myBaseEnum;
using tExtensionLNClassEnum = tExtension_myBaseEnum;
using tExtensionGeneralEquipmentEnum = tExtension_myBaseEnum;
using tExtensionEquipmentEnum = tExtension_myBaseEnum;

using tAttributeNameEnum =
    CompositeEnum<tPredefinedAttributeNameEnum, tPredefinedPart81AttributeNameEnum, tExtension_myBaseEnum>;
using tCommonConductingEquipmentEnum = CompositeEnum<tPredefinedCommonConductingEquipmentEnum, tExtensionEquipmentEnum>;
using tPredefinedEquipmentEnum =
    CompositeEnum<tCommonConductingEquipmentEnum, tPowerTransformerEnum, tTransformerWindingEnum>;
using tEquipmentEnum = CompositeEnum<tPredefinedEquipmentEnum, tExtensionEquipmentEnum>;
using tGeneralEquipmentEnum = CompositeEnum<tPredefinedGeneralEquipmentEnum, tExtensionGeneralEquipmentEnum>;
using tDomainLNEnum = CompositeEnum<tDomainLNGroupAEnum, tDomainLNGroupCEnum, tDomainLNGroupGEnum, tDomainLNGroupIEnum,
                                    tDomainLNGroupMEnum, tDomainLNGroupPEnum, tDomainLNGroupREnum, tDomainLNGroupSEnum,
                                    tDomainLNGroupTEnum, tDomainLNGroupXEnum, tDomainLNGroupYEnum, tDomainLNGroupZEnum>;
using tPredefinedLNClassEnum = CompositeEnum<tLPHDEnum, tLLN0Enum, tDomainLNEnum>;
using tLNClassEnum = CompositeEnum<tPredefinedLNClassEnum, tExtensionLNClassEnum>;
using tCDCEnum = CompositeEnum<tPredefinedCDCEnum, tExtensionCDCEnum>;
using tBasicTypeEnum = CompositeEnum<tPredefinedBasicTypeEnum, tExtensionBasicTypeEnum>;
using tPTypeEnum = CompositeEnum<tPredefinedPTypeEnum, tExtensionPTypeEnum>;
