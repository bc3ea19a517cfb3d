#pragma once

#include <QString>
#include <exception>

// A run-time error: a number, a description and the procedure it came from.
// Procedures that trap errors either show them or raise a new one.
class RuntimeError : public std::exception {
  public:
    RuntimeError(int number, QString description, QString source = QString())
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)) {}

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const char *what() const noexcept override { return "RuntimeError"; }

    // The same error, raised again from another procedure.
    RuntimeError WithSource(const QString &source) const {
        return RuntimeError(m_number, m_description, source);
    }

  private:
    int m_number;
    QString m_description;
    QString m_source;
};

// Error numbers the program raises itself.
namespace ErrorNumbers {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int EngineUnavailable = 48; // the engine cannot be loaded
inline constexpr int Application = 999;
} // namespace ErrorNumbers
