#pragma once

/// Where an MMS name is valid: in the whole device, in one logical device, or for one association.
enum class NameScope { Vmd = 1, Domain = 2, Association = 3 };
