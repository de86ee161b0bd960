#pragma once
// Rows a report runs over, kept in memory: read before the report is laid out,
// so no query stays open meanwhile. Field names are matched without regard to
// case.

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace velkor {
struct Linhas;
}

namespace velkor::relatorio {

class Registro {
public:
    Registro() = default;
    explicit Registro(const QStringList &campos);

    QVariant valor(const QString &campo) const;
    QString texto(const QString &campo) const { return valor(campo).toString(); }
    bool temCampo(const QString &campo) const;
    const QStringList &campos() const { return m_indice->campos; }

    void defineValores(QVariantList valores) { m_valores = std::move(valores); }
    const QVariantList &valores() const { return m_valores; }
    bool vazio() const { return m_valores.isEmpty(); }

private:
    struct Indice {
        QStringList campos;
        QHash<QString, int> posicao;  // upper-case name -> column
    };
    std::shared_ptr<const Indice> m_indice = std::make_shared<Indice>();
    QVariantList m_valores;
};

class FonteDados {
public:
    virtual ~FonteDados() = default;
    // Fills `r` with the next row; false at the end.
    virtual bool proximo(Registro &r) = 0;
    // Back to the first row (a second generation of the same layout).
    virtual void reinicia() = 0;
};

class DadosMemoria : public FonteDados {
public:
    DadosMemoria(QStringList campos, std::vector<QVariantList> linhas = {});
    void adiciona(QVariantList linha) { m_linhas.push_back(std::move(linha)); }
    int quantidade() const { return int(m_linhas.size()); }
    bool proximo(Registro &r) override;
    void reinicia() override { m_posicao = 0; }

private:
    Registro m_modelo;
    std::vector<QVariantList> m_linhas;
    size_t m_posicao = 0;
};

// The rows of a read query as a report's data.
std::shared_ptr<DadosMemoria> DadosDasLinhas(const Linhas &linhas);

}  // namespace velkor::relatorio
