// Every clinic window opened over a maximized main window lies whole on the
// office's small screens (1366x768 and 1024x768): its buttons can be reached.

#include "fixtureexames.h"

#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmagpesqpaciente.h"
#include "clinic/telas/frmatendimentoclinica.h"
#include "clinic/telas/frmcadmedprescricao2.h"
#include "clinic/telas/frmconcid.h"
#include "clinic/telas/frmencaminhamento.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "clinic/telas/frmimpatestado.h"
#include "clinic/telas/frmprescricaomed.h"
#include "clinic/telas/frmprontuario.h"
#include "clinic/telas/frmsolicitacaoexame.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/forms/abreformulario.h"
#include "core/components/znedit.h"
#include "core/shell/acoesmenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velkor::teste {
namespace {

// The session's user and the main window are shared by the whole program, so TearDown puts both
// back. The first test also depends on the platform offering screens named "1366x768" and
// "1024x768".
class GeometriaClinica : public FixtureExames {
protected:
    void SetUp() override
    {
        FixtureExames::SetUp();
        RegistraTelasClinica();
        sessao().InfoUsuario.Usr_Codigo = int(DraHelena);
    }
    void TearDown() override
    {
        sessao().InfoUsuario.Usr_Codigo = 0;
        JanelaPrincipal() = nullptr;
        FixtureExames::TearDown();
    }

    static QScreen *tela(const QString &nome)
    {
        for (QScreen *s : QGuiApplication::screens())
            if (s->name() == nome) return s;
        return nullptr;
    }
};

TEST_F(GeometriaClinica, CadaJanelaCabeNaTelaEmQueAbre)
{
    const struct {
        const char *nome;
        // Builds a dialog with the given parent; the caller owns what it returns. The lambdas that
        // capture this take the booking and record codes from the fixture when they are called.
        std::function<QDialog *(QWidget *)> cria;
    } janelas[] = {
        {"Agenda", [](QWidget *p) { return new TFrmAgendaMedica(p); }},
        {"Atendimento", [](QWidget *p) { return new TFrmAtendimentoClinica(p); }},
        {"Prontuário",
         [this](QWidget *p) {
             return new TFrmProntuario(p, QStringLiteral("MARIA DAS DORES"), agendamento, Especialidade,
                                       int(DraHelena), 0, Associado);
         }},
        {"Prescrição", [this](QWidget *p) { return new TFrmPrescricaoMed(p, prontuario, agendamento); }},
        {"Exames", [this](QWidget *p) { return new TFrmSolicitacaoExame(p, prontuario, agendamento); }},
        {"Linha da prescrição", [](QWidget *p) { return new TFrmCadMedPrescricao2(p, Dipirona); }},
        {"Encaminhamento",
         [this](QWidget *p) { return new TFrmEncaminhamento(p, QStringLiteral("MARIA DAS DORES"), agendamento); }},
        {"Atestado", [](QWidget *p) { return new TFrmImpAtestado(p, QStringLiteral("MARIA DAS DORES")); }},
        {"Finalização",
         [this](QWidget *p) {
             return new TFrmFinalizacaoAtendimentoAg(p, QStringLiteral("MARIA DAS DORES"), agendamento, prontuario, 0,
                                                     Associado);
         }},
        {"Pesquisa de paciente", [](QWidget *p) { return new TFrmAgPesqPaciente(p); }},
        {"CID", [](QWidget *p) { return new TFrmConCid(p); }},
    };
    for (const char *nomeTela : {"1366x768", "1024x768"}) {
        QScreen *s = tela(QString::fromLatin1(nomeTela));
        // A missing screen ends the test with a failure, rather than letting it pass without
        // having measured anything.
        ASSERT_NE(s, nullptr) << nomeTela;
        // In global coordinates, as are the rectangles compared with it, so a screen that does not
        // start at 0,0 works the same.
        const QRect area = s->availableGeometry();
        // The main window fills the screen, as the program leaves it.
        QWidget principal;
        principal.setGeometry(area);
        principal.show();
        JanelaPrincipal() = &principal;
        for (const auto &j : janelas) {
            SCOPED_TRACE(std::string(j.nome) + " em " + nomeTela);
            // Deleted at the end of each turn, while principal is still alive; a dialog deleted
            // first leaves its parent's list of children, so nothing is deleted twice.
            std::unique_ptr<QDialog> w(j.cria(&principal));
            w->show();
            // Positioning and layout can wait for queued events, so they run before any geometry
            // is read.
            QApplication::processEvents();
            // frameGeometry() counts the title bar and borders, which have to fit as well.
            EXPECT_TRUE(area.contains(w->frameGeometry()))
                << "janela " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
                << w->frameGeometry().width() << "x" << w->frameGeometry().height();
            for (const QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (!b->isVisible()) continue;
                // On a 1024 wide screen starting at 0, a button 80 wide at x 980 would end past
                // the edge and fail by name.
                const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
                EXPECT_TRUE(area.contains(r)) << "botão " << b->text().toStdString();
            }
            w->hide();
        }
        // principal is destroyed at the end of this turn, so the shared pointer must not keep its
        // address.
        JanelaPrincipal() = nullptr;
    }
}

// "Qtde" of a prescription line shows a usual quantity whole.
TEST_F(GeometriaClinica, QuantidadeDaLinhaMostraOTextoInteiro)
{
    TFrmCadMedPrescricao2 f(nullptr, Dipirona);
    f.show();
    f.edQtde->setText(QStringLiteral("1 FRASCO DE 100 ML - 3X AO DIA"));
    // Eight pixels of the width are not counted as room for the text: a text 200 wide needs a
    // field of at least 208.
    EXPECT_GE(f.edQtde->width() - 8, f.edQtde->fontMetrics().horizontalAdvance(f.edQtde->text()));
}

}  // namespace
}  // namespace velkor::teste
