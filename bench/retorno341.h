#pragma once
// The frame of a return file of bank 341 the benchmarks build: 400-column
// lines, each field written at its position.

#include <QByteArray>

namespace velkor::bench {

inline QByteArray campo(QByteArray linha, int posicao, const QByteArray &texto)
{
    linha.replace(posicao - 1, texto.size(), texto);
    return linha;
}

// The header line of the return of 14/12/26, with its line break.
inline QByteArray CabecalhoRetorno341()
{
    QByteArray h(400, ' ');
    h = campo(h, 1, "02RETORNO01COBRANCA");
    h = campo(h, 47, "VELKOR ASSISTENCIA FAMILIAR");
    h = campo(h, 77, "341BANCO ITAU S.A.141226");
    h = campo(h, 109, "00042");
    h = campo(h, 395, "000001");
    return h + "\r\n";
}

// The trailer line, numbered `sequencia`, with its line break.
inline QByteArray RodapeRetorno341(int sequencia)
{
    return campo(campo(QByteArray(400, ' '), 1, "9201341"), 395, QByteArray::number(sequencia).rightJustified(6, '0')) +
           "\r\n";
}

}  // namespace velkor::bench
