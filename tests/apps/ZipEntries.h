/*
 * Opens a ZIP with libzip and returns each entry's uncompressed bytes, compression method and Unix
 * mode keyed by UTF-8 name, so tests can check archives written by the apps.
 */
#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

struct TZipEntry
{
    QByteArray Data;
    // Compression method as libzip reports it, such as ZIP_CM_STORE or ZIP_CM_DEFLATE.
    zip_uint16_t Method = 0;
    // The Unix mode stored for the entry, 0 when it names another system.
    zip_uint32_t Mode = 0;
};

// Every entry of a ZIP by its UTF-8 name, read back with libzip.
inline std::map<QString, TZipEntry> ReadZip(const QString &archive)
{
    std::map<QString, TZipEntry> entries;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    // A failed open records a test failure carrying libzip's error code and returns an empty map.
    EXPECT_NE(zip, nullptr) << error;
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat);
        TZipEntry entry;
        entry.Method = stat.comp_method;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip, zip_uint64_t(i), 0, &system, &attributes);
        // The Unix mode sits in the upper 16 bits of the external attributes: 0x81A40000 gives
        // 0x81A4, a regular file with mode 0644.
        entry.Mode = system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
        entry.Data.resize(qsizetype(stat.size));
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (file) {
            zip_fread(file, entry.Data.data(), stat.size);
            zip_fclose(file);
        }
        // A later entry with the same name replaces an earlier one in the map.
        entries[QString::fromUtf8(stat.name)] = entry;
    }
    zip_close(zip);
    return entries;
}
