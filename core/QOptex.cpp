#include "core/QOptex.h"

#include "core/ThreadAnnotations.h"

#include <QMutex>

QOptex::QOptex(bool enabled) : mutex_(std::make_unique<QRecursiveMutex>()), enabled_(enabled)
{
    TELL_THREAD_SANITIZER(__tsan_mutex_create(mutex_.get(), __tsan_mutex_write_reentrant));
}

QOptex::~QOptex()
{
    TELL_THREAD_SANITIZER(__tsan_mutex_destroy(mutex_.get(), 0));
}

void QOptex::Enter() const
{
    if (!enabled_)
        return;
    TELL_THREAD_SANITIZER(__tsan_mutex_pre_lock(mutex_.get(), 0));
    mutex_->lock();
    TELL_THREAD_SANITIZER(__tsan_mutex_post_lock(mutex_.get(), 0, 0));
}

void QOptex::Leave() const
{
    if (!enabled_)
        return;
    // Once it is unlocked, another thread is free to destroy this object.
    QRecursiveMutex* const mutex = mutex_.get();
    TELL_THREAD_SANITIZER(__tsan_mutex_pre_unlock(mutex, 0));
    mutex->unlock();
    TELL_THREAD_SANITIZER(__tsan_mutex_post_unlock(mutex, 0));
}

int QOptex::TryEnter() const
{
    if (!enabled_ || !mutex_->tryLock())
        return -1;
    TELL_THREAD_SANITIZER(__tsan_mutex_pre_lock(mutex_.get(), __tsan_mutex_try_lock));
    TELL_THREAD_SANITIZER(__tsan_mutex_post_lock(mutex_.get(), __tsan_mutex_try_lock, 0));
    return 0;
}
