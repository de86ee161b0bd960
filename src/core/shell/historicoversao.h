#pragma once
// Version notes kept by the maker in its own Firebird database (table
// historicoat): what is new in the running version, and the full history.

#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QThread>
#include <QVariantList>

#include <memory>

class QCheckBox;
class QTableView;
class QTextEdit;
class QTextDocument;
class QLineEdit;
class QPushButton;

namespace velkor {

// This program at the maker: product code and own revision.
constexpr int CodigoProdutoFabricante = 15;
constexpr int RevisaoNotas = 9;

// Connection to the maker's database, from the installation settings
// ("versoes/database", "versoes/usuario", "versoes/senha"); no built-in account.
struct AcessoHistorico {
    QString database;
    QString usuario;
    QString senha;
    bool configurado() const { return !database.trimmed().isEmpty(); }
};
AcessoHistorico AcessoHistoricoConfigurado();

// Opens a connection of its own under the given name. Throws ErroBanco.
QSqlDatabase ConectaHistorico(const AcessoHistorico &acesso, const QString &nome);

// 2147 -> "2.1.4.7"
QString VersaoTexto(const QVariant &versao);

struct ConsultaHistorico {
    QString sql;
    QVariantList valores;
};
ConsultaHistorico MontaConsultaHistorico(bool somenteVersaoAtual, int versaoAtual, const QString &descricao);

// Notes formatting: plain black text, the two section headers in bold, and
// (when given) every occurrence of a word in bold red.
void FormataNotas(QTextDocument *documento, const QString &notas, const QString &destaque = {});

// Reads the client-facing notes of the running version on a thread and
// connection of its own; the result reaches the main thread by a queued signal.
class THistorioVersao : public QThread {
    Q_OBJECT
public:
    THistorioVersao(AcessoHistorico acesso, int versaoSistema, QObject *parent = nullptr);

signals:
    void notasLidas(const QString &texto);
    void falhou(const QString &mensagem);

protected:
    void run() override;

private:
    AcessoHistorico m_acesso;
    int m_versao;
};

// Starts the worker; the notes window (or the failure message) follows on the
// main thread. The wait window is closed either way.
void MostraNovidadesDaVersao(QWidget *janela);

// "Oque há de novo nessa versão"
class TFrmHistoricoVersaoCliente : public QDialog {
    Q_OBJECT
public:
    TFrmHistoricoVersaoCliente(const QString &texto, QWidget *parent = nullptr);
    QString texto() const;

private:
    QTextEdit *m_edTexto;
};
void MostraHistoricoVersaoCliente(const QString &texto);

// "Histórico de atualização das versões"
class TFrmHistoricoVersao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHistoricoVersao(QWidget *parent = nullptr);
    ~TFrmHistoricoVersao() override;

    bool disponivel() const { return m_disponivel; }
    void buscar();
    void filtrar();
    QSqlQueryModel *modelo() { return m_modelo.get(); }
    QTextEdit *notas() { return m_richEdit; }
    QCheckBox *somenteVersaoAtual() { return m_cbVerAtual; }
    QLineEdit *descricao() { return m_edDescricao; }
    QLineEdit *textoFiltro() { return m_edTexto; }

private:
    void mostraLinha(int linha, const QString &destaque = {});
    void indisponivel();

    QString m_conexao;
    bool m_disponivel = false;
    std::unique_ptr<QSqlQueryModel> m_modelo;
    QLineEdit *m_edDescricao;
    QCheckBox *m_cbVerAtual;
    QPushButton *m_btBuscar;
    QTableView *m_grade;
    QTextEdit *m_richEdit;
    QLineEdit *m_edTexto;
};

}  // namespace velkor
