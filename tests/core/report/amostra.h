#pragma once
// A sample report for the tests: members by city and district (two group
// levels) with sums, shaded rows, the common header, a breakdown sub-report and
// both barcodes in the summary.

#include "core/report/layout.h"

#include <memory>

namespace velkor::teste {

struct Amostra {
    std::unique_ptr<relatorio::Relatorio> relatorio;
    std::shared_ptr<relatorio::Relatorio> desmembramento;
};

inline const QString kEanAmostra = QStringLiteral("987000123456");  // check digit added by the engine
inline const QString kI25Amostra = QStringLiteral("34191790010104351004791020150008291070026000");

// `linhas` members spread over two cities and two districts each; member i pays 10,10 * i.
Amostra montaAmostra(int linhas);

}  // namespace velkor::teste
