// "Atendimento" offscreen: the doctor's queue of the day with its colours,
// counts and ageing waiting times, the empty day, and the record opened from
// it, after which the list is read again.

#include "fixtureagendamento.h"

#include "clinic/agendamento.h"
#include "clinic/filaatendimento.h"
#include "clinic/finalizacaoatendimento.h"
#include "clinic/telas/frmatendimentoclinica.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class TelaAtendimento : public FixtureAgendamento {
protected:
    void SetUp() override
    {
        FixtureAgendamento::SetUp();
        RegistraTelasClinica();
        doutor = medico(QStringLiteral("ANA MEDICA"), {Especialidade});
        // A doctor who sees only himself; another one he does not see.
        medico(QStringLiteral("BRUNO MEDICO"), {Especialidade});
        dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000100' where col_situacao = 1"));
        sessao().InfoUsuario.Usr_Codigo = int(doutor);
        TData::DefineHoje(Dia);
    }
    void TearDown() override
    {
        sessao().InfoUsuario.Usr_Codigo = 0;
        TData::DefineHoje({});
        RemoveAcao(TelaProntuario);
        FixtureAgendamento::TearDown();
    }

    qint64 reserva(const QString &hora, int status, const QString &paciente, const QString &chegada, const QString &fim = {})
    {
        Reserva r;
        r.hora = hora;
        r.status = status;
        const qint64 codigo = agenda(r);
        dm().executa(QStringLiteral("update agmedica set agm_pessoa = ?, agm_hrchegada = ?, agm_hrfinalizacao = ? "
                                    "where agm_codigo = ?"),
                     {paciente, chegada, fim.isEmpty() ? QVariant() : fim, codigo});
        return codigo;
    }

    // ordem | chegada | espera | paciente | tipo | status, and the text's colour
    static QStringList grade(const TFrmAtendimentoClinica &t)
    {
        QStringList r;
        for (int i = 0; i < t.stLista->rowCount(); ++i) {
            QStringList celulas;
            for (int c : {0, 1, 2, 3, 5, 6}) celulas << (t.stLista->item(i, c) ? t.stLista->item(i, c)->text() : QString());
            const QTableWidgetItem *item = t.stLista->item(i, 0);
            celulas << (item ? item->foreground().color().name() : QString());
            r << celulas.join(u'|');
        }
        return r;
    }
};

TEST_F(TelaAtendimento, FilaDoDiaComTemposQueEnvelhecem)
{
    reserva(QStringLiteral("08:00"), situacaoagenda::Finalizado, QStringLiteral("ANA"), QStringLiteral("09:10"),
            QStringLiteral("09:45"));
    reserva(QStringLiteral("08:30"), situacaoagenda::EmAtendimento, QStringLiteral("CAIO"), QStringLiteral("08:20"));
    reserva(QStringLiteral("09:00"), situacaoagenda::Aguardando, QStringLiteral("BIA"), QStringLiteral("09:10"));

    TFrmAtendimentoClinica t(nullptr);
    EXPECT_EQ(t.cbMedico->count(), 1);
    EXPECT_EQ(t.cbMedico->currentText(), QStringLiteral("ANA MEDICA"));
    t.AtualizaTempos(QTime(9, 30));
    // Waiting in green, finished in maroon, any other status uncoloured.
    EXPECT_EQ(grade(t), (QStringList{
                            QStringLiteral("1|09:10|00:35|ANA|AGENDADO|FINALIZADO|#800000"),
                            QStringLiteral("2|08:20||CAIO|AGENDADO||#000000"),
                            QStringLiteral("3|09:10|00:20|BIA|AGENDADO|PENDENTE|#008000"),
                        }));
    EXPECT_EQ(t.stLista->currentRow(), 2);
    EXPECT_EQ(t.lbAguardando->text(), QStringLiteral("1 Paciente(s) aguardando."));
    EXPECT_EQ(t.lbAtendidos->text(), QStringLiteral("1 Paciente(s) atendido(s)."));
    EXPECT_TRUE(t.tmLista->isActive());
    EXPECT_TRUE(t.btGravar->isEnabled());

    // A tick ages only the waiting patient.
    t.AtualizaTempos(QTime(9, 41));
    EXPECT_EQ(t.stLista->item(2, 2)->text(), QStringLiteral("00:31"));
    EXPECT_EQ(t.stLista->item(0, 2)->text(), QStringLiteral("00:35"));
    EXPECT_EQ(t.lbDataHora->text(), formataData(Dia) + QStringLiteral(" - 09:41"));

    // Another day without anyone.
    t.edData->setText(formataData(Dia.addDays(1)));
    emit t.edData->editingFinished();
    EXPECT_EQ(t.lbAguardando->text(), QStringLiteral("Nenhum paciente aguardando."));
    EXPECT_EQ(t.lbAtendidos->text(), QStringLiteral("Nenhum paciente atendido."));
    EXPECT_FALSE(t.btGravar->isEnabled());
    EXPECT_FALSE(t.tmLista->isActive());
    EXPECT_EQ(t.stLista->rowCount(), 1);
}

// A receptionist kept to her own agenda has none: instead of an empty day
// while patients wait, she is told why and which box of her staff record
// opens the doctors' lists; with it ticked she sees them.
TEST_F(TelaAtendimento, RecepcionistaSemAgendaPropriaSabeQualCaixaAbreAsOutras)
{
    reserva(QStringLiteral("09:00"), situacaoagenda::Aguardando, QStringLiteral("BIA"), QStringLiteral("09:10"));
    entraRecepcionista(QStringLiteral("00000000"));
    {
        TFrmAtendimentoClinica t(nullptr);
        EXPECT_EQ(t.cbMedico->count(), 0);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens.front().first, SemAtendimentoProprio);
        EXPECT_TRUE(SemAtendimentoProprio.contains(QStringLiteral("\"Permitir acesso a todas as agendas\"")));
        EXPECT_TRUE(SemAtendimentoProprio.contains(QStringLiteral("\"Possui agenda\"")));
    }
    mensagens.clear();
    entraRecepcionista(QStringLiteral("00000001"));
    TFrmAtendimentoClinica t(nullptr);
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    EXPECT_EQ(t.cbMedico->count(), 2);
    t.cbMedico->setCurrentIndex(int(t.cbMedico->Vetor.indexOf(QString::number(doutor))));
    t.CarregaLista();
    EXPECT_EQ(t.lbAguardando->text(), QStringLiteral("1 Paciente(s) aguardando."));

    // A doctor kept to his own agenda is not told anything.
    mensagens.clear();
    sessao().InfoUsuario.Usr_Codigo = int(doutor);
    TFrmAtendimentoClinica proprio(nullptr);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(proprio.cbMedico->count(), 1);
}

TEST_F(TelaAtendimento, ProntuarioCriadoEListaRelidaNaVolta)
{
    const qint64 codigo =
        reserva(QStringLiteral("09:00"), situacaoagenda::Aguardando, QStringLiteral("MARIA DAS DORES"), QStringLiteral("09:10"));
    QVariantMap aberto;
    // The record finishes the attendance before it closes.
    RegistraAcao(TelaProntuario, [&](QWidget *, const QVariant &argumento) {
        aberto = argumento.toMap();
        ASSERT_TRUE(FinalizaAtendimento(dm(), codigo, QTime(9, 45)).ok());
    });
    TFrmAtendimentoClinica t(nullptr);
    ASSERT_TRUE(t.btGravar->isEnabled());
    t.btGravar->click();
    EXPECT_EQ(aberto[QStringLiteral("agendamento")].toLongLong(), codigo);
    EXPECT_EQ(aberto[QStringLiteral("associado")].toLongLong(), Associado);
    EXPECT_EQ(aberto[QStringLiteral("medico")].toInt(), int(doutor));
    EXPECT_EQ(umValor(QStringLiteral("select pro_paciente from prontuario where pes_codigo = ? and dep_codigo = 0"),
                      {Associado})
                  .toString(),
              QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(t.stLista->item(0, 6)->text(), QStringLiteral("FINALIZADO"));
    EXPECT_EQ(t.lbAguardando->text(), QStringLiteral("0 Paciente(s) aguardando."));
}

}  // namespace
}  // namespace velkor::teste
