#include "driver/LineDelivery.h"

#include "driver/CClient61850.h"

#include <cstdio>
#include <new>

namespace {

constexpr uint32_t ShortageReportPeriodMs = 1000;

} // namespace

uint64_t DeliveryProgress::enter()
{
    ++waiting_;
    return changes_;
}

void DeliveryProgress::await(uint64_t seen)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return changes_ != seen; });
}

void DeliveryProgress::announce()
{
    // A waiter counts itself before it looks, so that one that found no room is told of a change that comes afterwards.
    if (waiting_ == 0)
        return;
    {
        const std::lock_guard guard(mutex_);
        ++changes_;
    }
    changed_.notify_all();
}

std::optional<int> LineDelivery::writeInTurn(kivMyTag& record, uint64_t turn, DeliveryProgress& progress) noexcept
{
    {
        const std::lock_guard guard(lock_);
        if (writing_ || turn != done_)
            return keepEarly(record, turn) ? std::optional<int>(0) : std::nullopt;
        writing_ = true;
    }
    // The host is called without the lock, which only hands the turn on.
    kivMyTag next = std::move(record);
    int accepted = 0;
    for (bool more = true; more;) {
        accepted += next.owner->writeToHost(next) ? 1 : 0;
        {
            const std::lock_guard guard(lock_);
            ++done_;
            more = takeEarly(next);
            writing_ = more;
        }
        progress.announce();
    }
    return accepted;
}

bool LineDelivery::idle()
{
    const std::lock_guard guard(lock_);
    return !writing_ && done_ == issued_.load(std::memory_order_relaxed);
}

bool LineDelivery::reserveBatch(size_t most) noexcept
{
    try {
        batch.reserve(most);
        turns.reserve(most);
        held.reserve(most);
        lacksMemory_ = false;
    } catch (const std::bad_alloc&) {
        lacksMemory_ = true;
        tellOfShortage();
    }
    return !lacksMemory_;
}

bool LineDelivery::mayTellAgain(std::optional<uint32_t>& told, bool always) const noexcept
{
    try {
        const uint32_t now = line.tickCount();
        if (!always && told && now - *told < ShortageReportPeriodMs)
            return false;
        told = now;
        return true;
    } catch (...) {
        return false;
    }
}

void LineDelivery::tellOfShortage() noexcept
{
    // The line comes back for its records at once, so a shortage that lasts would flood the log.
    if (mayTellAgain(toldOfShortage_, false))
        line.logIfPossible(KIV_LOG_ERROR, "Write2Server", "No memory to deliver values; they wait in the queue");
}

bool LineDelivery::cannotWait() const
{
    return lacksMemory_ && line.finishRequested() && !memoryIsBack();
}

/// The flag tells of the last batch that the line's thread wanted, which may be long ago: memory is asked again.
bool LineDelivery::memoryIsBack() const noexcept
{
    try {
        ::operator delete(::operator new(ProbedRecords * sizeof(kivMyTag)));
    } catch (...) {
        return false;
    }
    lacksMemory_ = false;
    return true;
}

void LineDelivery::giveUp(size_t records) noexcept
{
    givenUp_ += records;
}

void LineDelivery::tellOfGivingUp(bool atEnd) noexcept
{
    if (givenUp_ == 0 || !mayTellAgain(toldOfGivingUp_, atEnd))
        return;
    const size_t dropped = givenUp_.exchange(0);
    char text[96];
    std::snprintf(text, sizeof text, "No memory to queue %zu values of the line, which finishes; they are dropped",
                  dropped);
    line.logIfPossible(KIV_LOG_ERROR, "Write2Server", text);
}

bool LineDelivery::keepEarly(kivMyTag& record, uint64_t turn) noexcept
{
    if (early_.size() - earliest_ >= MostEarly)
        return false;
    // Records mostly come in the order of their turns.
    auto later = early_.end();
    while (later - early_.begin() > static_cast<std::ptrdiff_t>(earliest_) && (later - 1)->first > turn)
        --later;
    try {
        early_.emplace(later, turn, std::move(record));
    } catch (const std::bad_alloc&) {
        return false; // An emplace that cannot allocate leaves the record as it was.
    }
    return true;
}

bool LineDelivery::takeEarly(kivMyTag& next)
{
    if (earliest_ == early_.size() || early_[earliest_].first != done_)
        return false;
    next = std::move(early_[earliest_++].second);
    if (earliest_ == early_.size()) {
        early_.clear();
        earliest_ = 0;
    } else if (earliest_ > early_.size() / 2) {
        early_.erase(early_.begin(), early_.begin() + static_cast<std::ptrdiff_t>(earliest_));
        earliest_ = 0;
    }
    return true;
}
