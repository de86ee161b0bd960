#pragma once
// Reads back the parts of an .xlsx file the export tests look at.

#include <zip.h>

#include <QByteArray>
#include <QString>

namespace velkor::teste {

inline QByteArray parteXlsx(const QString &arquivo, const char *parte)
{
    int erro = 0;
    zip_t *z = zip_open(arquivo.toLocal8Bit().constData(), ZIP_RDONLY, &erro);
    if (!z) return {};
    QByteArray r;
    zip_stat_t st;
    if (zip_stat(z, parte, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, parte, 0)) {
            r.resize(qsizetype(st.size));
            zip_fread(f, r.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return r;
}

}  // namespace velkor::teste
