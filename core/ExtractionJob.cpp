#include "core/ExtractionJob.h"

#include "core/EngineBinding.h"
#include "core/RuntimeError.h"

#include <QCoreApplication>
#include <limits>

namespace {

// The source that errors of a job carry.
const QString Source = QStringLiteral("CGUnZipFiles::Unzip");

std::int16_t Narrow(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(ErrorNumbers::Overflow,
                           QCoreApplication::translate("ExtractionJob", "Overflow"), Source);
    return static_cast<std::int16_t>(value);
}

std::int16_t Flag(bool value) {
    return value ? 1 : 0;
}

} // namespace

std::int32_t ExtractionJob::UnZip(const QString &zipFileName, const QString &extractDir) {
    try {
        if (!zipFileName.isEmpty())
            m_options.zipFileName = zipFileName;
        if (!extractDir.isEmpty())
            m_options.extractDir = extractDir;
        const ExtractionOptions &o = m_options;
        // In the order of the engine's options record.
        const EngineFields fields = {
            Flag(o.extractOnlyNewer), Flag(o.spaceToUnderscore), Flag(o.promptOverwrite),
            Narrow(o.messageLevel),   Flag(o.writeToStdOut),     Flag(o.testZip),
            Narrow(o.extractList),    Flag(o.extractNewer),      Flag(o.displayComment),
            Flag(o.honorDirectories), Flag(o.overwriteFiles),    Flag(o.convertCrToCrLf),
            Flag(o.verbose),          Flag(o.caseSensitive),     Narrow(o.privilege)};
        return m_binding.Call(o.zipFileName, o.extractDir, fields, o.nameEncoding);
    } catch (const RuntimeError &error) {
        throw error.WithSource(Source);
    }
}

QString ExtractionJob::GetLastMessage() const {
    return m_binding.LastMessage();
}
