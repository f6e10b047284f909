// The Marvosa form: header, title rows of three, product and service blocks
// on the goods-and-services engine, the additional data from line 59, body
// note, service totals, totals, carrier and receipt stub.
#include "printing/U_ImpressaoNotaAvulsaMarvosa.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace marvosa {

// Prints the Marvosa invoice, goods and services on one form. The entry point opens the header
// query and gives ImprimeNotas a callback, which builds a Marvosa object and calls Compoe. That
// object derives from ProdutosServicos, whose Itens calls back the overrides to print a line, a
// description piece, a carried total or a new header. Sections placed after Itens land on the last
// page; pages that continue get their boxes struck out by Inutiliza. SqlNota adds the public-body
// flag to the shared header query, whose replaced text must match exactly.
std::string SqlNota() {
  nota_avulsa::Consultas c;
  c.unidadeDaLinha = true;
  return nota_avulsa::Substitui(nota_avulsa::SqlNota(c), " CP.DESCRICAO DESCRICAO_CATEGORIA,",
                                " CP.DESCRICAO DESCRICAO_CATEGORIA, NVL(CP.VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO,");
}

nota_avulsa_servicos::Blocos Blocos(int produtos, int servicos) {
  nota_avulsa_servicos::Blocos b;
  b.produtoPrimeira = b.produtoSeguinte = produtos;
  b.produtoCapacidade = 10;
  b.pecaPrimeira = 27;  // then pieces of 32 after 27, 59, 91, 123, 155 and 187: 219 characters at most
  b.pecaSeguinte = 32;
  b.pecasProduto = 7;
  b.servicoPrimeira = servicos;
  b.servicoCapacidade = 5;
  b.pecaServico = 27;
  b.contagemPorPassada = true;
  b.irrfPorPassada = true;
  b.larguraContagem = 27;
  b.extraMaximo = 4;
  b.passesRetidas = 12;
  return b;
}

// Formats the operation code as a number when it is one. Text that is empty or does not parse
// comes back as it was, untrimmed. A whole 5102 goes into a field of five; a fraction is kept to
// one decimal, so a value of 5.12 gives 5.1 in a field of seven.
std::string NaturezaDaLinha(const std::string& codigo) {
  const std::string c = RetiraEspacos(codigo);
  double v = 0;
  if (c.empty() || !db::TryStrToFloat(c, v)) return codigo;
  // The form's number format keeps a place for the sign in front.
  if (v == std::trunc(v)) return RetRec(db::FormatFloat("0", v), 5);
  // Set on a copy, so the point is used here whatever the default separator is, and the defaults
  // stay as they were.
  db::FormatSettings ponto = db::DefaultFormatSettings();
  ponto.DecimalSeparator = '.';
  return RetRec(db::FormatFloat("0.0", v, ponto), 7);
}

std::string DocumentoTransportadora(const NotaAvulsa& n) {
  return nota_avulsa_servicos::DocumentoTransportadora(n.Texto("CGC_TRANSPORTADORA"));
}

void Titulos(NotaAvulsa& n, int linha, const std::vector<Vaga>& vagas) {
  int i = 0;
  for (db::Query& t = n.Titulos(); !t.Eof(); t.Next(), ++i) {
    const size_t vaga = static_cast<size_t>(i) % vagas.size();
    if (i > 0 && vaga == 0) ++linha;
    const db::Field& venc = t.FieldByName("DATA_VENCIMENTO");
    // A title without a due date leaves the date blank, while one without a value prints as zero.
    n.rd.Imp(linha, vagas[vaga].data, venc.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", venc.AsDateTime()));
    const db::Field& v = t.FieldByName("VALOR");
    // The first title of every row after the first has the short mask.
    const char* mascara = i > 0 && vaga == 0 ? "###,##0.00" : "###,###,##0.00";
    n.rd.Imp(linha, vagas[vaga].valor, AlinhaDireita(Mascara(mascara, v.IsNull() ? 0.0 : v.AsFloat()), 10));
  }
}

}  // namespace marvosa

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

// A column the query lacks reads like a null one: blank here, 0 in Numero. A misspelt name
// therefore raises nothing.
std::string Campo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
double Numero(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// ICMS, IPI (when the configuration recovers it) and ISS of a sale to a
// public body, each line's base less its reduction and the invoice's
// discount percentages.
std::string SqlIcmsDescontado() {
  // Shared by the three branches below. The sum of the discounts is one row even when there are
  // none, NVL making it 0, so the cross join neither drops nor repeats a line. The text ends
  // inside the WHERE, so a branch adds its conditions with AND.
  const std::string desconto =
      " CROSS JOIN (SELECT NVL(SUM(A.PERCENTUAL), 0) DESCONTO FROM TALVO_MAT.NOTA_SAIDA_DESCONTO A"
      "              WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D"
      "  JOIN TALVO_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA"
      " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";
  // Both percentages are taken from the full line value, not one after the other: 1000 with a
  // reduction of 10 and a discount of 5 gives 1000 - 100 - 50 = 850.
  const std::string base =
      "NS.VALOR_TOTAL - NS.VALOR_TOTAL * NVL(NS.REDUCAO_BASE_ICMS, 0) / 100 - NS.VALOR_TOTAL * D.DESCONTO / 100";
  // Rounding base times rate before dividing by 100 brings each line to the cent: 850.55 at 12 is
  // 10206.6, rounded to 10207, so 102.07. UNION would merge two lines of equal base and rate,
  // hence UNION ALL. The IPI branch takes off the discount but not the reduction. With no line the
  // sum is null, which Numero reads as 0.
  return "SELECT SUM(ROUND(V.BASE_CALCULO * V.ALIQUOTA) / 100) VALOR_ICMS FROM ("
         "SELECT " + base + " BASE_CALCULO, NS.ICMS ALIQUOTA FROM TALVO_MAT.ITEM_NOTA_SERVICO NS" + desconto +
         " UNION ALL "
         "SELECT NS.VALOR_TOTAL - NS.VALOR_TOTAL * D.DESCONTO / 100 BASE_CALCULO, NS.IPI ALIQUOTA"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS" + desconto +
         "   AND NS.VALOR_TOTAL > 0 AND (SELECT MAX(K.RECUPERA_IPI) FROM TALVO.CONFIG_TALVO K) = 1"
         " UNION ALL "
         "SELECT " + base + " BASE_CALCULO, NS.ISS ALIQUOTA FROM TALVO_MAT.ITEM_NOTA_SERVICO NS" + desconto +
         "   AND NS.ISS > 0) V";
}

// The invoice's taxed bases by rate, when one of its lines has its ICMS base
// reduced under a group row of the invoice's category, the client's region
// and the line's tax situation.
std::string SqlBaseReduzida() {
  // The EXISTS tests the invoice, not the rate of the outer row: one reduced line brings in the
  // invoice's rates above 0, and without one the result is empty. Rows alike in rate and base
  // count once, so 100, 100 and 50 at 12 give 150.
  return "SELECT V.ALIQUOTA, SUM(V.BASE_CALCULO) BASE_CALCULO FROM ("
         "SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO FROM TALVO_FIS.TRIBUTACAO_SAIDA T"
         " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota AND T.ALIQUOTA > 0"
         "   AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         "                 JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
         "                 JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "                 JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
         "                 JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "                 JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
         "                 JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS"
         "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota AND NS.REDUCAO_BASE_ICMS > 0"
         "                  AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         "                  AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
         "                  AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA"
         "                  AND IG.PERCENTUAL_REDUCAO_BASE > 0)) V"
         " GROUP BY V.ALIQUOTA ORDER BY V.ALIQUOTA";
}

// Whether a line of the invoice carries a registered product.
std::string SqlVerificaProduto() {
  // What counts is whether a row comes back. The inner join drops lines whose code is not in the
  // product table, so an invoice of such lines alone gives none.
  return "SELECT DISTINCT N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  JOIN TALVO_MAT.ITEM_NOTA_SERVICO NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
         "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota";
}

// The rate as the database writes a number into text: whole, or with its
// decimals ("12", "8,4").
std::string TaxaComoTexto(double aliquota) { return db::FormatFloat("0.####", aliquota); }

// One invoice on this form. The overrides are run by the base class, which chooses the line and
// the page; they print where they are told and leave the item cursors alone.
class Marvosa : public nota_avulsa_servicos::ProdutosServicos {
 public:
  Marvosa(NotaAvulsa& n, db::Query& produtos, db::Query& servicos)
      : ProdutosServicos(n.rd, produtos, servicos, marvosa::Blocos(25, 39)), n_(n) {}

  // Itens may go over several pages, so what belongs on the last page follows it. The titles come
  // before it and CabecalhoSeguinte does not repeat them, so they stay on the first page.
  void Compoe() {
    Cabecalho(false);
    marvosa::Titulos(n_, 21, {{8, 19}, {34, 45}, {60, 71}});
    Itens();
    Adicionais();
    Corpo();
    TotaisServicos();
    Totais();
    Transportadora();
    Canhoto();
  }

 private:
  void ImpF(int l, int c, const std::string& t, print::TipoFonte f) { rd_.ImpF(l, c, t, {f}); }

  // Serves the first page and, through CabecalhoSeguinte, the following ones; continuada adds the
  // time, which the first page goes without.
  void Cabecalho(bool continuada) {
    rd_.Imp(6, 52, "XX");
    ImpF(6, 70, n_.NumeroImpresso(), print::expandido);
    ImpF(11, 2, n_.DescricaoNatureza(), print::comp17);
    ImpF(11, 28, n_.CodigoNatureza(), print::comp20);
    ImpF(14, 2, Copia(n_.Texto("NOME_CLIENTE"), 1, 94), print::comp17);
    rd_.Imp(14, 53, n_.Documento());
    rd_.Imp(14, 73, n_.Data("DATA_EMISSAO"));
    ImpF(16, 2, Copia(n_.Texto("ENDERECO_CLIENTE"), 1, 77), print::comp17);
    ImpF(16, 49, Copia(n_.Texto("BAIRRO_CLIENTE"), 1, 23), print::comp17);
    rd_.Imp(16, 62, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(16, 73, n_.Data("DATA_SAIDA"));
    rd_.Imp(18, 2, n_.Texto("CIDADE_CLIENTE"));
    ImpF(18, 38, n_.Texto("FONE_CLIENTE"), print::comp17);
    rd_.Imp(18, 49, n_.Texto("UF_CLIENTE"));
    rd_.Imp(18, 53, n_.Inscricao());
    if (continuada) rd_.Imp(18, 74, db::FormatDateTime("hh:nn:ss", DataHoraServidor()));
  }

  // Prints the current product row on line l without its description, which can take several lines
  // and arrives through PecaProduto.
  void Produto(int l) override {
    db::Query& p = produtos_;
    if (!p.FieldByName("CODIGO_PRODUTO").IsNull())
      ImpF(l, 2, RetRec(Mascara("#####", Numero(p, "CODIGO_PRODUTO")), 5), print::comp12);
    ImpF(l, 31, Copia(marvosa::NaturezaDaLinha(Campo(p, "CODIGO_NATUREZA_OPERACAO")), 1, 25), print::comp12);
    ImpF(l, 36, Copia(Campo(p, "CODIGO_CLASSIFICACAO"), 1, 4), print::comp12);
    ImpF(l, 40, Campo(p, "CODIGO_SITUACAO_TRIBUTARIA"), print::comp12);
    ImpF(l, 44, Copia(Campo(p, "CODIGO_UNIDADE_MEDIDA"), 1, 3), print::comp12);
    ImpF(l, 46, RetRec(Mascara("00#.###", Numero(p, "QUANTIDADE")), 7), print::comp12);
    ImpF(l, 55, RetRec(Mascara(kMoeda, Numero(p, "VALOR_UNITARIO")), 9), print::comp12);
    ImpF(l, 65, RetRec(Mascara(kMoeda, Numero(p, "VALOR_TOTAL")), 10), print::comp12);
    ImpF(l, 76, Mascara("#0", Numero(p, "ICMS")), print::comp12);
  }
  void PecaProduto(int l, const std::string& peca) override { ImpF(l, 8, peca, print::comp12); }

  // A service line shows its description only; its value is in the services' total.
  void Servico(int) override {}
  void PecaServico(int l, const std::string& peca, bool segunda) override {
    ImpF(l, 8, segunda ? RemoveAcentos(peca) : peca, print::comp12);
  }
  // The first amount is ignored; the line shows the running figure of tax withheld.
  void Irrf(int l, double, double retidoAteAqui) override {
    ImpF(l, 8, "Imposto de Renda Retido na Fonte " + Mascara(kMoeda, retidoAteAqui), print::comp12);
  }
  // Column 8 is where the product descriptions start; the services' carried total begins at 2
  // instead.
  void DeTransporte(int l, double total, bool servicos) override {
    rd_.Imp(l, servicos ? 2 : 8, "DE TRANSPORTE ..... " + Mascara(kMoeda, total));
  }
  void CabecalhoSeguinte() override { Cabecalho(true); }

  // The boxes of a page that continues, and its number at the foot. A fill
  // line that service lines ran into is left to them.
  void Inutiliza() override {
    const auto linha = [&](int l, std::initializer_list<std::pair<int, int>> marcas) {
      if (!LinhaLivre(l)) return;
      for (const auto& [c, n] : marcas) rd_.Imp(l, c, RepeteCaractere("*", n));
    };
    // Without services TotaisServicos prints nothing in these boxes, so they are not struck
    // either. Row 42 lies beside the service lines, but their pieces of 27 from column 8 end far
    // short of column 70, so no free-line test is needed.
    if (!servicos_.IsEmpty()) rd_.Imp(42, 70, "******"), rd_.Imp(44, 70, "******");
    // Rows 47 to 56 are those of Totais and Transportadora; a box moved there has to be moved
    // here.
    for (int l : {47, 49}) linha(l, {{2, 10}, {20, 10}, {36, 10}, {50, 10}, {67, 10}});
    linha(52, {{2, 20}, {53, 10}, {63, 2}, {67, 10}});
    linha(54, {{2, 20}, {44, 20}, {63, 2}, {67, 10}});
    linha(56, {{2, 2}, {15, 10}, {33, 10}, {44, 10}, {57, 10}, {71, 10}});
    ImpF(69, 71, n_.NumeroImpresso(), print::expandido);
  }

  // Runs sql for this invoice and hands back the query on its first row. The caller's q owns it:
  // the reference holds until q goes out of scope or is passed here again, which destroys the
  // earlier query. parametro must be the name that sql uses.
  db::Query& Consulta(std::unique_ptr<db::Query>& q, const std::string& sql, const char* parametro) {
    q = std::make_unique<db::Query>(n_.nota.GetDatabase());
    q->SQL().SetText(sql);
    q->ParamByName(parametro).SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q->Open();
    q->First();
    return *q;
  }

  // The additional notes in pieces of 70, condensed; the line stays on the last one.
  void PecasAdicionais(int& l) {
    bool primeira = true;
    for (const std::string& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS")), 70, 4)) {
      if (p.empty()) continue;
      if (!primeira) ++l;
      ImpF(l, 2, p, print::comp17);
      primeira = false;
    }
  }

  // From line 59: the ICMS discounted on a sale to a public body, or the
  // reduced bases (the additional notes only on an invoice of no registered
  // product), then the ICMS notes of the invoice's products.
  void Adicionais() {
    // l runs through the steps below, so the notes follow what was printed before them: on 60
    // after an ICMS line, on 59 without one.
    int l = 59;
    std::unique_ptr<db::Query> q;
    if (n_.Valor("VENDA_ORGAO_PUBLICO") != 0) {
      const double icms = Numero(Consulta(q, SqlIcmsDescontado(), "sequencial_nota_saida"), "VALOR_ICMS");
      if (icms > 0) ImpF(l++, 2, "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", icms), print::comp12);
      if (!n_.Nulo("OBSERVACOES_ADICIONAIS")) PecasAdicionais(l), ++l;
    } else {
      // r refers to the query held by q. The product check further down reuses q and so ends r,
      // which is not read after that.
      db::Query& r = Consulta(q, SqlBaseReduzida(), "sequencial_nota");
      if (!r.Eof()) {
        for (; !r.Eof(); r.Next(), ++l) {
          ImpF(l, 2, "Base Calc.Reduzida" + TaxaComoTexto(Numero(r, "ALIQUOTA")) + "%.R$", print::comp17);
          ImpF(l, 29, RetRec(Mascara(kMoeda, Numero(r, "BASE_CALCULO")), 10), print::comp17);
        }
      } else if (Consulta(q, SqlVerificaProduto(), "sequencial_nota").Eof() && !n_.Nulo("OBSERVACOES_ADICIONAIS")) {
        PecasAdicionais(l), ++l;
      }
    }
    for (const std::string& nota : n_.ObservacoesIcms())
      for (const std::string& p : Pecas(JuntaLinhas(nota), 70, 4))
        if (!p.empty()) ImpF(l++, 2, p, print::comp17);
  }

  void Corpo() {
    // Two pieces at most, on 36 and 37, between the product block and the services. The line comes
    // from the index, so an empty first piece leaves 36 blank.
    const auto p = Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 95, 2);
    for (size_t i = 0; i < p.size(); ++i)
      if (!p[i].empty()) ImpF(36 + static_cast<int>(i), 2, p[i], print::comp12);
  }

  void TotaisServicos() {
    if (servicos_.IsEmpty()) return;
    std::unique_ptr<db::Query> total, iss;
    // The parameter is given as each shared query spells it, hence Sequencial here and
    // SEQUENCIAL_NOTA_SAIDA below.
    rd_.Imp(44, 70, RetRec(Mascara(kMoeda, Numero(Consulta(total, nota_avulsa_servicos::SqlTotalServicos(), "Sequencial"),
                                                  "VALOR_TOTAL_SERVICO")),
                           10));
    rd_.Imp(42, 70, RetRec(Mascara(kMoeda, Numero(Consulta(iss, nota_avulsa_servicos::SqlValorIss(), "SEQUENCIAL_NOTA_SAIDA"),
                                                  "VALOR_ISS")),
                           10));
  }

  // The products' total has its own query; the other figures come from the header row. Three boxes
  // that Inutiliza strikes on these rows get no figure here and stay blank on the last page.
  void Totais() {
    const auto moeda = [&](double v) { return RetRec(Mascara(kMoeda, v), 10); };
    std::unique_ptr<db::Query> produtos;
    rd_.Imp(47, 3, moeda(n_.Valor("BASE_ICMS")));
    rd_.Imp(47, 20, moeda(n_.Valor("IMPOSTO_ICMS")));
    rd_.Imp(47, 70, moeda(Numero(Consulta(produtos, nota_avulsa_servicos::SqlTotalProdutos(), "Sequencial"),
                                 "VALOR_TOTAL_PRODUTO")));
    rd_.Imp(49, 3, moeda(n_.Valor("FRETE")));
    rd_.Imp(49, 36, moeda(n_.Valor("DESPESAS_ACESSORIAS")));
    rd_.Imp(49, 50, moeda(n_.Valor("VALOR_TOTAL_IPI")));
    rd_.Imp(49, 70, moeda(n_.Valor("VALOR_TOTAL")));
  }

  void Transportadora() {
    rd_.Imp(52, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(52, 50, n_.Texto("TIPO_FRETE"));
    ImpF(52, 53, n_.Texto("PLACA_VEICULO"), print::comp12);
    rd_.Imp(52, 65, marvosa::DocumentoTransportadora(n_));
    rd_.Imp(54, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(54, 44, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(54, 62, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(54, 66, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(56, 6, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(56, 19, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(56, 33, n_.Texto("MARCA"));
    rd_.Imp(56, 56, RetRec(Mascara("###.00", n_.Valor("PESO_BRUTO")), 10));
    rd_.Imp(56, 70, RetRec(Mascara("###.00", n_.Valor("PESO_LIQUIDO")), 10));
  }

  // Closes the last page. Inutiliza puts the number at the same spot on pages that continue, so
  // each sheet carries it at the foot.
  void Canhoto() {
    ImpF(69, 24, Copia(n_.Texto("NOME_CLIENTE"), 1, 60), print::comp17);
    // This mask has no thousands separator, unlike the one used for the totals.
    rd_.Imp(69, 57, RetRec(Mascara("#0.00", n_.Valor("VALOR_TOTAL")), 10));
    ImpF(69, 71, n_.NumeroImpresso(), print::expandido);
  }

  NotaAvulsa& n_;
};

}  // namespace

// dono is not used, as this form asks nothing of the screen. impressora must point to an
// ImpressoraMatricial, since the cast checks nothing.
void ImprimeNotaAvulsaMarvosa(void* /*dono*/, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  // Has to agree with the options marvosa::SqlNota sets for itself: the header is opened from that
  // text, while ImprimeNotas receives these.
  nota_avulsa::Consultas consultas;
  consultas.unidadeDaLinha = true;
  db::Query q(&banco);
  q.SQL().SetText(marvosa::SqlNota());
  q.Open();
  q.First();
  impressao::Execucao e;
  e.pagina = {72, 83, print::TamanhoLPP::Seis, print::FonteTamanho::S10cpp};
  e.pagina.gerenciador = true;
  e.pagina.preview = true;
  e.setup = true;  // the clerk's choice of preview or direct print stands
  // The callback composes one invoice with its two item queries; the Marvosa object ends with that
  // call, so it carries nothing over to another invoice.
  nota_avulsa_servicos::ImprimeNotas(
      rd, banco, q, e, consultas, nota_avulsa_servicos::SqlProdutos(), nota_avulsa_servicos::SqlServicos(),
      [&](NotaAvulsa& n, db::Query& produtos, db::Query& servicos) {
        // A preview cannot be printed from: only a direct print writes back.
        rd.OpcoesPreview.BotaoImprimir =
            rd.OpcoesPreview.Preview ? print::EstadoBotao::Inativo : print::EstadoBotao::Ativo;
        Marvosa(n, produtos, servicos).Compoe();
      });
  q.Close();
}

void RegistraLayoutNotaAvulsaMarvosa() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaMarvosa", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaMarvosa));
}
