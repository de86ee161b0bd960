#include "admin/fornecedores.h"

#include "admin/empresa.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"

namespace velkor {

namespace {

QVariant texto(const QString &t) { return TextoValor(t, true); }
QVariant maiusculo(const QString &t) { return TextoValor(t.toUpper(), true); }
QVariant codigoOuNulo(qint64 c) { return c > 0 ? QVariant(c) : QVariant(QMetaType::fromType<qint64>()); }

QString textoCampo(const QSqlQuery &q, const QString &campo)
{
    const QVariant v = q.value(campo);
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// The values shared by the insert and the update, in the update's order.
QVariantList valoresComuns(const DadosFornecedor &f)
{
    return {f.tipo,          codigoOuNulo(f.cidade), codigoOuNulo(f.centroCusto), maiusculo(f.razao),
            maiusculo(f.nome), maiusculo(f.endereco), texto(f.numero),           texto(f.bairro),
            texto(f.fone),   texto(f.celular),      texto(f.sac),                maiusculo(f.rgIe),
            texto(f.cpfCnpj), texto(f.referencia),   texto(f.cep),                maiusculo(f.email),
            maiusculo(f.observacao)};
}

}  // namespace

ApresentacaoTipoPessoa AjustaTipoPessoa(int tipo)
{
    if (tipo == 0)
        return {QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("CPF"), QStringLiteral("RG"),
                QStringLiteral("999\\.999\\.999\\-99;1;_")};
    return {QStringLiteral("Razão"), QStringLiteral("Fantasia"), QStringLiteral("CNPJ"), QStringLiteral("IE"),
            QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_")};
}

std::optional<DadosFornecedor> CarregaFornecedor(TDm &dm, qint64 codigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pes_codigo,ctc_codigo, cid_codigo, pes_nome, pes_endereco, pes_numero,"
                                            "pes_fone,pes_celular, pes_fax, pes_rgie, pes_cpfcnpj, pes_cep, pes_observacao,"
                                            "pes_referencia, pes_bairro,pes_sac, pes_tipo, pes_razao,pes_email,pes_dtcadastro "
                                            "from pessoa where pes_natureza = ? and pes_codigo = ?"),
                             {NaturezaFornecedor, codigo});
    if (!q.next()) return std::nullopt;
    DadosFornecedor f;
    f.codigo = q.value(QStringLiteral("PES_CODIGO")).toLongLong();
    f.tipo = q.value(QStringLiteral("PES_TIPO")).toInt();
    using F = DadosFornecedor;
    const std::pair<QString F::*, const char *> textos[] = {
        {&F::razao, "PES_RAZAO"},       {&F::nome, "PES_NOME"},         {&F::cpfCnpj, "PES_CPFCNPJ"},
        {&F::rgIe, "PES_RGIE"},         {&F::fone, "PES_FONE"},         {&F::celular, "PES_CELULAR"},
        {&F::sac, "PES_SAC"},           {&F::cep, "PES_CEP"},           {&F::endereco, "PES_ENDERECO"},
        {&F::numero, "PES_NUMERO"},     {&F::bairro, "PES_BAIRRO"},     {&F::referencia, "PES_REFERENCIA"},
        {&F::email, "PES_EMAIL"},       {&F::observacao, "PES_OBSERVACAO"}};
    for (const auto &[membro, coluna] : textos) f.*membro = textoCampo(q, QString::fromLatin1(coluna));
    f.cidade = q.value(QStringLiteral("CID_CODIGO")).toLongLong();
    f.centroCusto = q.value(QStringLiteral("CTC_CODIGO")).toLongLong();
    f.dtCadastro = q.value(QStringLiteral("PES_DTCADASTRO")).toDate();
    return f;
}

qint64 InsereFornecedor(TDm &dm, const DadosFornecedor &f)
{
    const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_fornecedor"));
    const QVariantList c = valoresComuns(f);
    // Column order of the registry's insert; the supplier is its own holder.
    dm.executa(QStringLiteral("insert into pessoa (pes_codigo,ctc_codigo,pes_titular,pes_natureza,pes_tipo,cid_codigo,"
                              "pes_nome,pes_razao,pes_endereco,pes_numero,pes_bairro,pes_fone,pes_celular,pes_sac,"
                              "pes_rgie,pes_cpfcnpj,pes_dtcadastro,pes_referencia,pes_cep,pes_email,pes_observacao) "
                              "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,current_date,?,?,?,?)"),
               {codigo, c[2], codigo, NaturezaFornecedor, c[0], c[1], c[4], c[3], c[5], c[6], c[7], c[8], c[9], c[10],
                c[11], c[12], c[13], c[14], c[15], c[16]});
    return codigo;
}

void AlteraFornecedor(TDm &dm, const DadosFornecedor &f)
{
    QVariantList v{f.codigo};
    v << valoresComuns(f) << NaturezaFornecedor << f.codigo;
    dm.executa(QStringLiteral("update pessoa set pes_titular = ?, pes_tipo = ?, cid_codigo = ?, ctc_codigo = ?, "
                              "pes_razao = ?, pes_nome = ?, pes_endereco = ?, pes_numero = ?, pes_bairro = ?, "
                              "pes_fone = ?, pes_celular = ?, pes_sac = ?, pes_rgie = ?, pes_cpfcnpj = ?, "
                              "pes_referencia = ?, pes_cep = ?, pes_email = ?, pes_observacao = ? "
                              "where pes_natureza = ? and pes_codigo = ?"),
               v);
}

Desfecho GravaFornecedor(TDm &dm, ModoCadastro modo, DadosFornecedor &f)
{
    const ApresentacaoTipoPessoa rotulos = AjustaTipoPessoa(f.tipo);
    QStringList faltam;
    if (f.razao.trimmed().isEmpty()) faltam << rotulos.razao;
    if (f.nome.trimmed().isEmpty()) faltam << rotulos.fantasia;
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    if (!Editando(modo)) return Desfecho::feito();
    if (f.centroCusto != 0 && !CentroCustoCadastrado(dm, f.centroCusto))
        return Desfecho::recusado(QStringLiteral("Centro de custo não encontrado."));
    qint64 codigo = f.codigo;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadFornecedor"), [&] {
        if (modo == ModoCadastro::Inclusao)
            codigo = InsereFornecedor(dm, f);
        else
            AlteraFornecedor(dm, f);
        return Desfecho::feito();
    });
    if (r.ok()) f.codigo = codigo;
    return r;
}

QString ConsultaFornecedores()
{
    return QStringLiteral(
        "select pes_razfant, pes_codigo, pes_razao, pes_nome, "
        "coalesce(pes_endereco,'') || ',' || coalesce(pes_numero,'') as pes_endereco, pes_fone, pes_celular, "
        "pes_rgie, pes_cpfcnpj, cidade.cid_descricao || ' - ' || cidade.cid_uf as cid_descricao, pes_bairro, pes_cep, "
        "pes_sac from pessoa left join cidade on (cidade.cid_codigo = pessoa.cid_codigo) where pes_natureza = 2");
}

FiltroSql FiltroFornecedoresUsuario(TDm &dm, int usuario)
{
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 1 from colaboradorfornecedor where col_codigo = ?"), {usuario});
    if (!q.next()) return {};
    return {QStringLiteral(" and pes_codigo in (select pes_codigo from colaboradorfornecedor where col_codigo = ?)"),
            {usuario}};
}

const std::vector<Referencia> &ReferenciasFornecedor()
{
    static const std::vector<Referencia> r = {
        {QStringLiteral("recpag"), QStringLiteral("pes_codigo"), QStringLiteral("pes_codigo = ? and pes_natureza = 2"),
         QStringLiteral("títulos")},
        {QStringLiteral("colaborador"), QStringLiteral("pes_codigo"), QStringLiteral("pes_codigo = ?"),
         QStringLiteral("colaboradores")},
        {QStringLiteral("colaboradorfornecedor"), QStringLiteral("pes_codigo"), QStringLiteral("pes_codigo = ?"),
         QStringLiteral("fornecedores permitidos de colaboradores")},
    };
    return r;
}

Desfecho ExcluiFornecedor(TDm &dm, qint64 codigo, const QString &tela)
{
    return ExcluiSemUso(dm, QStringLiteral("delete from pessoa where pes_natureza = 2 and pes_codigo = ?"), codigo,
                        ReferenciasFornecedor(), QStringLiteral("Esse fornecedor não pode ser excluído"),
                        QStringLiteral("FrmFornecedor"), tela);
}

}  // namespace velkor
