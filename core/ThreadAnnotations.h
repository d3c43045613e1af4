#pragma once

// ThreadSanitizer cannot see the locks inside a Qt that was built without it. These calls tell it about them,
// and are nothing in any other build.

#if defined(__SANITIZE_THREAD__)
#define WITH_THREAD_SANITIZER
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define WITH_THREAD_SANITIZER
#endif
#endif

#ifdef WITH_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#define TELL_THREAD_SANITIZER(call) call
#else
#define TELL_THREAD_SANITIZER(call) static_cast<void>(0)
#endif

/// What this thread has done so far precedes whatever follows a later happensAfter on the same address.
inline void happensBefore([[maybe_unused]] const void* address)
{
    TELL_THREAD_SANITIZER(__tsan_release(const_cast<void*>(address)));
}

inline void happensAfter([[maybe_unused]] const void* address)
{
    TELL_THREAD_SANITIZER(__tsan_acquire(const_cast<void*>(address)));
}

/// Runs an action that touches nothing but Qt's private data, under locks that cannot be annotated from outside.
template <class Action>
void withinQt(Action action)
{
    TELL_THREAD_SANITIZER(AnnotateIgnoreWritesBegin(__FILE__, __LINE__));
    action();
    TELL_THREAD_SANITIZER(AnnotateIgnoreWritesEnd(__FILE__, __LINE__));
}
