#pragma once
// Texts as offices paste them into a field that searches as it is typed:
// from a chat, a document, a PDF file. None is a name anything is kept under.

#include <QString>

#include <vector>

namespace velkor::teste {

struct TextoColado {
    const char *nome;
    QString texto;
};

inline std::vector<TextoColado> TextosColados()
{
    const QString paragrafo = QStringLiteral(
        "Prezados, conforme combinado na reunião de ontem, segue a relação dos associados da região norte cuja "
        "mensalidade de dezembro ainda não foi conciliada; peço a gentileza de conferir os boletos “em aberto” "
        "antes da próxima remessa — obrigado! ");
    return {
        {"mensagem de chat com acentos",
         QStringLiteral("Ok: 34191.09123 … boleto da mensalidade de dezembro, titular Maria da Conceição Gonçalves, "
                        "plano família 👍")},
        {"página de texto", paragrafo.repeated(4001 / paragrafo.size() + 1)},
        {"texto com quebra de linha", QStringLiteral("Dipirona\r\n500mg de 6/6h")},
        // Within the limit as pasted, beyond it once plain ("…" is "...").
        {"página que cresce ao ficar plana", QString(1500, QChar(0x2026))},
    };
}

}  // namespace velkor::teste
