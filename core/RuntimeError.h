#pragma once

#include "core/Api.h"
#include <QString>
#include <exception>

ZZ_CORE_API_BEGIN

// A run-time error: a number, a description and the procedure it came from.
// Procedures that trap errors either show them or raise a new one.
class RuntimeError : public std::exception {
  public:
    RuntimeError(int number, QString description, QString source = QString())
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)) {}

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    // What it was about, when known: a path and the system's reason.
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return "RuntimeError"; }

    // The same error, raised again from another procedure.
    RuntimeError WithSource(const QString &source) const {
        RuntimeError error(m_number, m_description, source);
        error.m_detail = m_detail;
        return error;
    }
    RuntimeError WithDetail(const QString &detail) const {
        RuntimeError error = *this;
        error.m_detail = detail;
        return error;
    }

  private:
    int m_number;
    QString m_description;
    QString m_source;
    QString m_detail;
};

// Error numbers the program raises itself.
namespace ErrorNumbers {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int EngineUnavailable = 48; // the engine cannot be loaded
inline constexpr int Application = 999;
} // namespace ErrorNumbers

ZZ_CORE_API_END
