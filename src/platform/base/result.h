// Failures as values: a Result holds either what was asked for or the Error that says why not.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

struct Error {
  QString message;  // fit to be shown to the user
  int code = 0;     // the errno value, where the system gave one

  // "subject: the system's words for the code"; for a full disk, that it is full, and then the subject.
  static Error FromCode(const QString& subject, int code);
};

template <typename T>
class [[nodiscard]] Result {
 public:
  // The constraint keeps a Result itself out, so copies and moves still take their own constructors.
  template <typename U = T>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
  requires std::is_convertible_v<U, T> Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  T Take() { return std::move(**this); }
  T ValueOr(T fallback) const { return *this ? **this : std::move(fallback); }
  const Error& Failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}
  // Keeps the outcome and drops the value.
  template <typename T>
  Result(const Result<T>& other) {
    if (!other) error_ = other.Failure();
  }

  explicit operator bool() const { return !error_; }
  void Take() const {}
  const Error& Failure() const { return *error_; }

 private:
  std::optional<Error> error_;
};

// Gives the value of a Result, or returns its Error from the enclosing function.
#define TRY(...)                                  \
  ({                                              \
    auto try_result = (__VA_ARGS__);              \
    if (!try_result) return try_result.Failure(); \
    try_result.Take();                            \
  })
