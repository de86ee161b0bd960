#pragma once
// What the back office posts to the client-app web service: the eight tables
// of the guide update (cities, specialities, clinics and doctors of the
// published guide, the companies' e-mails, unit types, units and their
// cities) as JSON bodies, and the medicine price list as a form post. Each
// post's answer is checked; success is said only when every post was taken.

#include "core/base/desfecho.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velkor {

class ClienteAppCliente;
class TDm;

struct EtapaGuiaApp {
    QString rotulo;  // "Atualizando Cidade . . ."
    QString script;  // "setguiacidade.php"
    QString sql;
    bool semAsterisco = false;  // every "*" is taken out of the text
};
// The eight posts, in the order they are sent.
const QList<EtapaGuiaApp> &EtapasGuiaApp();

// The JSON array text of a step (0 to 7).
QString TabelaEtapaGuiaApp(TDm &dm, int etapa);

// Posts the eight tables in order; `aoIniciar(etapa)` runs before each. A
// step the service answers with an error status is told and the next goes
// on; a step that reaches no service (connection, certificate) ends the
// update there. The audit row is written only when every step was taken.
Desfecho AtualizaGuiaApp(TDm &dm, const ClienteAppCliente &cliente, const std::function<void(int)> &aoIniciar = {});

// The clinic has a medicine of its own under velkor; this one keeps to the
// partners' namespace so the program links one type per name.
namespace parceiros {
// One line of the medicine price file.
struct Medicamento {
    QString descricao, laboratorio, por, de;
};
}  // namespace parceiros

// The pieces of a line split at the commas, save those inside a piece that
// opens with a single or double quote (quotes kept); an empty piece keeps
// its place.
QStringList PartesLinhaMedicamento(const QString &linha);
// The medicine of pieces 5 to 9, or false when the line has fewer than nine.
bool LeLinhaMedicamento(const QString &linha, parceiros::Medicamento &m);

// The medicine list as the post sends it: MED_DESCRICAO, MED_LABORATORIO,
// MED_POR and MED_DE, one row per medicine.
class ModeloMedicamentos : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    void define(QList<parceiros::Medicamento> linhas);
    const QList<parceiros::Medicamento> &linhas() const { return m_linhas; }

private:
    QList<parceiros::Medicamento> m_linhas;
};

struct CargaMedicamentos {
    QList<parceiros::Medicamento> medicamentos;
    int ignoradas = 0;  // lines with fewer than nine pieces (blank lines aside)
    QString erro;       // the file could not be read
};
// Reads the price file (UTF-8, or the Windows code page when it is not
// UTF-8); `aoLer(linha, bytesLidos)` after each line.
CargaMedicamentos LeArquivoMedicamentos(const QString &caminho,
                                        const std::function<void(qint64 bytesLidos)> &aoLer = {});
// What the load tells the user: ready, and how many lines were skipped.
QString TextoCargaMedicamentos(const CargaMedicamentos &carga);

// The JSON array text of the list.
QString TabelaMedicamentos(const QList<parceiros::Medicamento> &medicamentos);
// Posts the list as "chave" and "dados" to "setmedicamento.php"; the audit
// row when the service took it.
Desfecho EnviaListaMedicamentos(const ClienteAppCliente &cliente, const QList<parceiros::Medicamento> &medicamentos);

}  // namespace velkor
