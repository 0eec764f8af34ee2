#pragma once
// What a reader of data returns: the value it read, or the faults that kept it from reading it,
// each with its place. A reader that checks a whole file (a scene) returns every fault found.
#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include "shared/DataError.h"

namespace tarla {
template <class T> class DataResult;
template <> class DataResult<void>;

template <class T> class [[nodiscard]] DataResult {
public:
    // A read value is never null: a reader that found nothing returns its error instead.
    template <class U>
        requires(std::is_convertible_v<U &&, T> && !std::is_same_v<std::remove_cvref_t<U>, DataError> &&
                 !std::is_same_v<std::remove_cvref_t<U>, DataErrors>)
    DataResult(U&& value) : value_(std::forward<U>(value)) {
        assert(!isNull(*value_));
    }
    DataResult(DataError error) { errors_.push_back(std::move(error)); }
    DataResult(DataErrors errors) : errors_(std::move(errors)) { assert(!errors_.empty()); }
    // From the result of another type: its value when that converts to T, else only its faults
    // (passing them on from a failed read of something else).
    template <class U>
        requires(!std::is_same_v<U, T>)
    DataResult(DataResult<U>&& other) {
        if constexpr (!std::is_void_v<U>) {
            if constexpr (std::is_convertible_v<U &&, T>) {
                if (other.ok()) {
                    value_.emplace(std::move(other).value());
                    return;
                }
            }
        }
        errors_ = std::move(other).takeErrors();
        assert(!errors_.empty() && "a value that does not convert is passed on as a failure");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return *value_;
    }
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    // The value, or `fallback` when reading failed.
    T valueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

    // Empty when ok().
    const DataErrors& errors() const { return errors_; }
    DataErrors&& takeErrors() && { return std::move(errors_); }
    // The first fault; only when !ok().
    const DataError& error() const {
        assert(!errors_.empty());
        return errors_.front();
    }

private:
    template <class U> static bool isNull(const U& v) {
        if constexpr (std::is_pointer_v<U>) return v == nullptr;
        else if constexpr (requires { v.get(); v.reset(); }) return v.get() == nullptr;  // owning pointers
        else return false;
    }
    std::optional<T> value_;
    DataErrors errors_;
};

// For operations that check or write and have no value to give back.
template <> class [[nodiscard]] DataResult<void> {
public:
    DataResult() = default;
    DataResult(DataError error) { errors_.push_back(std::move(error)); }
    DataResult(DataErrors errors) : errors_(std::move(errors)) {}
    template <class U> DataResult(DataResult<U>&& failed) : errors_(std::move(failed).takeErrors()) {
        assert(!errors_.empty());
    }

    bool ok() const { return errors_.empty(); }
    explicit operator bool() const { return ok(); }
    const DataErrors& errors() const { return errors_; }
    DataErrors&& takeErrors() && { return std::move(errors_); }
    const DataError& error() const {
        assert(!errors_.empty());
        return errors_.front();
    }

private:
    DataErrors errors_;
};
using Checked = DataResult<void>;

// Adds a result's faults to a list that gathers those of several reads.
template <class T> void appendErrors(DataErrors& to, const DataResult<T>& result) {
    to.insert(to.end(), result.errors().begin(), result.errors().end());
}
}  // namespace tarla
