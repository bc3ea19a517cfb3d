#include "core/ExtractionJob.h"

#include "core/RuntimeError.h"
#include "core/EngineBinding.h"

#include <limits>

namespace {

const QString Source = QStringLiteral("CGUnZipFiles::Unzip");

std::int16_t Narrow(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(ErrorNumbers::Overflow, QStringLiteral("Overflow"), Source);
    return static_cast<std::int16_t>(value);
}

} // namespace

std::int32_t CGUnzipFiles::UnZip(const QString &sZipFileName, const QString &sExtractDir) {
    try {
        if (!sZipFileName.isEmpty())
            m_ZipFileName = sZipFileName;
        if (!sExtractDir.isEmpty())
            m_ExtractDir = sExtractDir;
        const std::int16_t messageLevel = Narrow(m_MessageLevel);
        const std::int16_t extractList = Narrow(m_ExtractList);
        const std::int16_t privilege = Narrow(m_Privilege);
        return CGZipCodeModule::VBUnzip(m_ZipFileName, m_ExtractDir, m_ExtractNewer,
                                        m_SpaceToUnderScore, m_PromptOverwrite, messageLevel,
                                        m_WriteToStdOut, m_TestZip, extractList, m_ExtractOnlyNewer,
                                        m_DisplayComment, m_HonorDirectories, m_OverWriteFiles,
                                        m_ConvertCRtoCRLF, m_Verbose, m_CaseSensitive, privilege);
    } catch (const RuntimeError &error) {
        throw error.WithSource(Source);
    }
}

QString CGUnzipFiles::GetLastMessage() const {
    return CGZipCodeModule::LastMessage;
}
