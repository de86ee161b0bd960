/*
 * Normalises bank codes, builds the 44-digit barcode of a slip and keeps the owning list of
 * titles. What differs by bank, such as the name, the slip number's digit and the free field, is
 * asked of a module picked by the three-digit code, while the factor, amount and layout of the
 * barcode are handled here. The list builds added titles inside its own memory blocks and adopts
 * inserted ones from the heap, so each pointer carries a deleter telling the two apart.
 */
#include "bankslips/titulo.h"

#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/erroboleto.h"
#include "bankslips/modulobanco.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace velkor {

namespace {
QString codigoDoBanco(const TRLBTitulo &t) { return FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0'); }

const QString kBoletosIndisponiveis = QStringLiteral("Os boletos para o banco %1 não estão disponíveis");
}  // namespace

void TRLBanco::setCodigo(const QString &codigo)
{
    const QString c = FormatarCampo(codigo, 3, false, u'0');
    m_codigo = c == QStringLiteral("000") ? QString() : c;
}

QString TRLBanco::Digito() const
{
    if (m_codigo.isEmpty()) return {};
    if (m_codigo == QStringLiteral("748")) return QStringLiteral("X");
    return Modulo11(m_codigo, 9, false);
}

QString TRLBanco::Nome() const
{
    const auto modulo = CriaModuloBanco(m_codigo, QStringLiteral("O banco %1 não está disponível"));
    const QString codigo = FormatarCampo(m_codigo, 3, false, u'0');
    const QString nome = ChamaOperacao([&] { return modulo->GetNomeBanco(); },
                                       QStringLiteral("O nome do banco %1 não está disponível"), codigo);
    // Read only after the name was obtained, so a failed lookup leaves the former index in place.
    m_imagem = modulo->GetImagem();
    return nome;
}

TRLBTitulo::~TRLBTitulo() = default;

void TRLBTitulo::Assign(const TRLBTitulo &outro)
{
    if (&outro == this) return;
    // The whole-object assignment below would overwrite the layout, so it is kept aside and put
    // back.
    const TBoletoLayout layout = BoletoLayout;
    *this = outro;
    BoletoLayout = layout;
}

QString TRLBTitulo::DigitoNossoNumero() const
{
    const QString codigo = codigoDoBanco(*this);
    const auto modulo = CriaModuloBancoExato(codigo, kBoletosIndisponiveis);
    static const QString ausente =
        QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível");
    return ChamaOperacao([&] { return modulo->CalcularDigitoNossoNumero(*this); }, ausente, codigo);
}

TRLCobCodBar TRLBTitulo::CodigoBarra() const
{
    const QString banco = codigoDoBanco(*this);
    qint64 fator = 0;
    qint64 centavos = 0;
    // Bank 104 with Carteira 90 keeps both numbers at zero: its 14 digits of factor and amount
    // come out as zeros, and the amount's range is not checked.
    if (banco != QStringLiteral("104") || Carteira != QStringLiteral("90")) {
        // The factor has at most four digits (it starts again at 1000).
        fator = CalcularFatorVencimento(DataVencimento).toLongLong() % 10000;
        centavos = ValorDocumento.units();
        if (centavos < 0 || centavos > 9999999999LL)
            throw ErroBoleto(QStringLiteral("O valor %1 do título de nosso número %2 (banco %3) não cabe no código de "
                                            "barras: o limite é 99.999.999,99.")
                                 .arg(ValorDocumento.toBr(), NossoNumero.trimmed(), banco));
    }
    const auto modulo = CriaModuloBancoExato(banco, kBoletosIndisponiveis);
    static const QString ausente =
        QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível");
    const QString livre = ChamaOperacao([&] { return modulo->GetCampoLivreCodigoBarra(*this); }, ausente, banco);
    // Exactly 25 ASCII digits are needed because the copy below goes through a raw pointer: 3 + 1
    // + 1 + 4 + 10 + 25 fills the 44 places.
    bool soDigitos = livre.size() == 25;
    for (QChar c : livre) soDigitos = soDigitos && c >= u'0' && c <= u'9';
    if (!soDigitos)
        throw ErroBoleto(QStringLiteral("O campo livre do código de barras do título de nosso número %1 (banco %2) "
                                        "é \"%3\": são precisos 25 dígitos.")
                             .arg(NossoNumero.trimmed(), banco, livre));
    // Bank, currency, the check digit's place, factor, value, free field.
    QString codigo(44, Qt::Uninitialized);
    QChar *p = codigo.data();
    for (QChar c : banco) *p++ = c;
    *p++ = u'9';
    *p++ = u'0';
    // Writes backwards from one past the field's end, padding with zeros: 123456 in ten places
    // gives 0000123456.
    auto escreve = [](QChar *fim, qint64 numero, int largura) {
        for (int i = 0; i < largura; ++i, numero /= 10) *--fim = QChar(u'0' + int(numero % 10));
    };
    // Here p stands at index 5, so the factor takes 5 to 8, the amount 9 to 18 and the free field
    // starts at 19.
    escreve(p + 4, fator, 4);
    escreve(p + 14, centavos, 10);
    p += 14;
    for (QChar c : livre) *p++ = c;
    // Comes last, once every other position is filled; until then index 4 holds a 0.
    codigo[4] = DigitoGeralCodigoBarras(codigo);
    TRLCobCodBar r;
    r.Codigo = codigo;
    return r;
}

// Returns raw memory for one title, which the caller must construct in place. Blocks hold 64, 256,
// 1,024 and then 4,096 titles; the slot of a removed title is not reused.
void *TRLTituloList::lugarNovo()
{
    if (m_livres == 0) {
        // Each block four times the last, up to 4,096 titles: a short list
        // takes little, a return of thousands of lines a few large blocks.
        const size_t porBloco = size_t(64) << (2 * std::min<size_t>(m_blocos.size(), 3));
        std::unique_ptr<std::byte[], LiberaBloco> bloco(
            static_cast<std::byte *>(std::malloc(porBloco * sizeof(TRLBTitulo))));
        if (!bloco) throw std::bad_alloc();
        m_blocos.push_back(std::move(bloco));
        m_livres = m_porBloco = porBloco;
    }
    // With 64 free of 64 the offset is 0, then 64 - 63 = 1, and so on.
    return m_blocos.back().get() + (m_porBloco - m_livres--) * sizeof(TRLBTitulo);
}

int TRLTituloList::Add(const TRLBTitulo &titulo)
{
    // Descarte{false} runs the destructor without freeing, since the memory belongs to the block.
    // It also cleans up if a later step throws.
    Ponteiro novo(new (lugarNovo()) TRLBTitulo(), Descarte{false});
    novo->Assign(titulo);
    m_titulos.push_back(std::move(novo));
    return int(m_titulos.size()) - 1;
}

int TRLTituloList::Add(TRLBTitulo &&titulo)
{
    Ponteiro novo(new (lugarNovo()) TRLBTitulo(std::move(titulo)), Descarte{false});
    novo->BoletoLayout = TBoletoLayout::blPadrao;  // as Assign leaves a new title's layout
    m_titulos.push_back(std::move(novo));
    return int(m_titulos.size()) - 1;
}

TRLBTitulo &TRLTituloList::Acrescenta(const TRLBTitulo &modelo)
{
    Ponteiro novo(new (lugarNovo()) TRLBTitulo(modelo), Descarte{false});
    novo->BoletoLayout = TBoletoLayout::blPadrao;  // as Assign leaves a new title's layout
    m_titulos.push_back(std::move(novo));
    // The reference survives further additions, which move only the pointers, but not the title's
    // removal or replacement.
    return *m_titulos.back();
}

void TRLTituloList::Insert(int indice, std::unique_ptr<TRLBTitulo> titulo)
{
    if (indice < 0 || indice > Count()) throw std::out_of_range("TRLTituloList::Insert");
    if (!titulo) throw std::invalid_argument("TRLTituloList::Insert");
    // An index equal to Count() appends.
    m_titulos.insert(m_titulos.begin() + indice, Ponteiro(titulo.release(), Descarte{true}));
}

void TRLTituloList::Define(int indice, std::unique_ptr<TRLBTitulo> titulo)
{
    if (!titulo) throw std::invalid_argument("TRLTituloList::Define");
    // The deleter is replaced along with the pointer, so a heap title can take the place of one
    // living in a block.
    m_titulos.at(size_t(indice)) = Ponteiro(titulo.release(), Descarte{true});
}

void TRLTituloList::Clear()
{
    // Titles go first, as their destructors still need the block memory. Zeroing m_livres makes
    // the next addition allocate a new block.
    m_titulos.clear();
    m_blocos.clear();
    m_livres = 0;
}

int TRLTituloList::IndexOf(const TRLBTitulo *titulo) const
{
    // Compares addresses, not values: an equal copy is not found.
    for (size_t i = 0; i < m_titulos.size(); ++i)
        if (m_titulos[i].get() == titulo) return int(i);
    return -1;
}

int TRLTituloList::Remove(const TRLBTitulo *titulo)
{
    const int i = IndexOf(titulo);
    // Later titles move down one index.
    if (i >= 0) m_titulos.erase(m_titulos.begin() + i);
    return i;
}

}  // namespace velkor
