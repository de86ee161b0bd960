#pragma once
// Two desks on one record: desk A loads it; desk B, on a connection of its
// own, loads it too, changes it and saves; then A makes its change and saves.
// Each case says how A's save ends (done, or refused with a text) and what is
// stored afterwards.

#include "core/base/desfecho.h"
#include "core/database/dm.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace velkor::teste {

// How a record of one editor is loaded and saved on a connection.
template <class R>
struct RegraDoRegistro {
    std::function<std::optional<R>(TDm &)> carrega;
    std::function<Desfecho(TDm &, R &)> grava;
};

template <class R>
struct CasoDuasMesas {
    const char *nome;
    std::function<void(R &)> mesaB, mesaA;
    QString recusa;                                 // empty: A's save goes through
    std::function<void(const R &gravado)> confere;  // the record as stored afterwards
};

template <class R>
void DuasMesas(TDm &dm, TDm &outra, const RegraDoRegistro<R> &regra, const CasoDuasMesas<R> &caso)
{
    SCOPED_TRACE(caso.nome);
    std::optional<R> mesaA = regra.carrega(dm);
    ASSERT_TRUE(mesaA.has_value());
    DefineDm(&outra);
    std::optional<R> mesaB = regra.carrega(outra);
    Desfecho b = Desfecho::erro(QStringLiteral("B não carregou"));
    if (mesaB) {
        caso.mesaB(*mesaB);
        b = regra.grava(outra, *mesaB);
    }
    DefineDm(&dm);
    ASSERT_TRUE(b.ok()) << b.texto.toStdString();

    caso.mesaA(*mesaA);
    const Desfecho a = regra.grava(dm, *mesaA);
    EXPECT_EQ(a.ok(), caso.recusa.isEmpty()) << a.texto.toStdString();
    if (!caso.recusa.isEmpty()) {
        EXPECT_TRUE(a.recusou());
        EXPECT_EQ(a.texto, caso.recusa);
    }
    const std::optional<R> gravado = regra.carrega(dm);
    ASSERT_TRUE(gravado.has_value());
    if (caso.confere) caso.confere(*gravado);
}

}  // namespace velkor::teste
