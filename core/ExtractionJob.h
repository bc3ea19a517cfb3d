#pragma once

#include <QString>
#include <cstdint>

// One extraction job: the settings of one archive's extraction, run as one
// engine call. Flags are kept as 1 or 0.
class CGUnzipFiles {
  public:
    bool ExtractNewer() const { return m_ExtractNewer == 1; }
    void setExtractNewer(bool v) { m_ExtractNewer = v ? 1 : 0; }
    bool SpaceToUnderScore() const { return m_SpaceToUnderScore == 1; }
    void setSpaceToUnderScore(bool v) { m_SpaceToUnderScore = v ? 1 : 0; }
    bool PromptOverwrite() const { return m_PromptOverwrite == 1; }
    void setPromptOverwrite(bool v) { m_PromptOverwrite = v ? 1 : 0; }
    std::int32_t MessageLevel() const { return m_MessageLevel; }
    void setMessageLevel(std::int32_t v) { m_MessageLevel = v; }
    bool WriteToStdOut() const { return m_WriteToStdOut == 1; }
    void setWriteToStdOut(bool v) { m_WriteToStdOut = v ? 1 : 0; }
    bool TestZip() const { return m_TestZip == 1; }
    void setTestZip(bool v) { m_TestZip = v ? 1 : 0; }
    std::int32_t ExtractList() const { return m_ExtractList; }
    void setExtractList(std::int32_t v) { m_ExtractList = v; }
    bool ExtractOnlyNewer() const { return m_ExtractOnlyNewer == 1; }
    void setExtractOnlyNewer(bool v) { m_ExtractOnlyNewer = v ? 1 : 0; }
    bool DisplayComment() const { return m_DisplayComment == 1; }
    void setDisplayComment(bool v) { m_DisplayComment = v ? 1 : 0; }
    bool HonorDirectories() const { return m_HonorDirectories == 1; }
    void setHonorDirectories(bool v) { m_HonorDirectories = v ? 1 : 0; }
    bool OverWriteFiles() const { return m_OverWriteFiles == 1; }
    void setOverWriteFiles(bool v) { m_OverWriteFiles = v ? 1 : 0; }
    bool ConvertCRtoCRLF() const { return m_ConvertCRtoCRLF == 1; }
    void setConvertCRtoCRLF(bool v) { m_ConvertCRtoCRLF = v ? 1 : 0; }
    bool Verbose() const { return m_Verbose == 1; }
    void setVerbose(bool v) { m_Verbose = v ? 1 : 0; }
    bool CaseSensitive() const { return m_CaseSensitive == 1; }
    void setCaseSensitive(bool v) { m_CaseSensitive = v ? 1 : 0; }
    std::int32_t Privilege() const { return m_Privilege; }
    void setPrivilege(std::int32_t v) { m_Privilege = v; }
    const QString &ZipFileName() const { return m_ZipFileName; }
    void setZipFileName(const QString &v) { m_ZipFileName = v; }
    const QString &ExtractDir() const { return m_ExtractDir; }
    void setExtractDir(const QString &v) { m_ExtractDir = v; }

    // Runs the engine on the archive; non-empty arguments first replace
    // ZipFileName and ExtractDir. Returns the engine's result, 0 for success.
    // Throws RuntimeError with the source "CGUnZipFiles::Unzip".
    std::int32_t UnZip(const QString &sZipFileName, const QString &sExtractDir);

    // What the engine printed during the latest engine call of any job.
    QString GetLastMessage() const;

  private:
    std::int16_t m_ExtractNewer = 0;
    std::int16_t m_SpaceToUnderScore = 0;
    std::int16_t m_PromptOverwrite = 0;
    std::int32_t m_MessageLevel = 2;
    std::int16_t m_WriteToStdOut = 0;
    std::int16_t m_TestZip = 0;
    std::int32_t m_ExtractList = 0;
    std::int16_t m_ExtractOnlyNewer = 0;
    std::int16_t m_DisplayComment = 0;
    std::int16_t m_HonorDirectories = 1;
    std::int16_t m_OverWriteFiles = 1;
    std::int16_t m_ConvertCRtoCRLF = 0;
    std::int16_t m_Verbose = 0;
    std::int16_t m_CaseSensitive = 1;
    std::int32_t m_Privilege = 0;
    QString m_ZipFileName;
    QString m_ExtractDir;
};
