/*
 * Sample texts that the tests of the library and of the program share.
 */
#pragma once

#include <string>

inline const std::string Description = R"(<CfgIed IedName="IED1"><CfgLD LDname="LD0"/></CfgIed>)";
inline const std::string Indication = "LD0/GGIO1$ST$Ind1$stVal";
