#pragma once

/// A host may call exit() while lines run, which would destroy the library's static objects under them. So none is
/// destroyed while a line exists; without one they go as usual, and unloading the library leaves nothing behind.
void keepStaticObjects();
void releaseStaticObjects();
