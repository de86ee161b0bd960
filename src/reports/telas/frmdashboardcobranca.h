#pragma once
// "Dashboard Cobrança": the global page (the checked companies, or all, for
// one year, with the collectors' rankings) and the page of one collector for
// one year. The data is read off the window's thread, on connections of its
// own, while a bar shows how far it went; the window stays usable and a
// second "Gerar" meanwhile is refused. Nothing is written anywhere.

#include "core/shell/dialogopadrao.h"
#include "reports/dashboardcobranca.h"

#include <QPointer>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QThread;

namespace velkor {

// The years come from the goal groups the pages read: without any there is
// nothing to choose, and the user is told where goals are set.
inline const QString DashboardSemMetas =
    QStringLiteral("Não é possível gerar o dashboard sem pelo menos um ano.\nNenhum ano tem metas de cobrança: "
                   "informe os valores no grupo de meta (\"Cadastro > Grupo de meta\") e o grupo na aba "
                   "\"Meta\" do cadastro do colaborador.");

class TPaginaDashboard;
class TZNCombo;

class TFrmDashBoardCobranca : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmDashBoardCobranca(QWidget *owner);
    ~TFrmDashBoardCobranca() override;

    QTabWidget *pgDashboard;
    TZNCombo *cbEmpresa;
    QComboBox *cbAnoEmpresa;
    QComboBox *cbMelhores;
    QPushButton *btGerarEmpresa;
    TPaginaDashboard *wsGlobal;
    TZNCombo *cb1Cobrador;
    QComboBox *cb1Ano;
    QPushButton *bt1Gerar;
    TPaginaDashboard *WebBrowser1;
    QPushButton *btSair;
    QLabel *lbAguarde;
    QProgressBar *pbCarga;

    // A page is being read.
    bool carregando() const { return m_carga != nullptr; }

public slots:
    void btGerarEmpresaClick();
    void bt1GerarClick();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    struct Resultado;
    void gera(bool global);
    void termina(bool global, const FiltroDashboard &f, const std::shared_ptr<Resultado> &r);
    // Stops the reading under way, throwing its result away.
    void interrompeCarga();
    // The reading's thread gone, the buttons back and the progress hidden.
    void encerraCarga();

    QThread *m_carga = nullptr;
    std::shared_ptr<std::atomic<bool>> m_parar;
    bool m_dimensionado = false;
};

}  // namespace velkor
