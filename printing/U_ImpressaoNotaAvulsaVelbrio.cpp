// The Velbrio form: its header, title slots, product and service lines,
// totals, carrier, notes, ICMS breakdown and classification list; the two
// blocks run on the goods-and-services engine.
#include "printing/U_ImpressaoNotaAvulsaVelbrio.h"

#include <stdexcept>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaServicos.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

// Fills a form of fixed positions for the invoices of the header query. The entry function
// prepares the page and the dialog and passes ImprimeNotas a callback; that builds a Velbrio for
// the invoice and calls Compoe, which prints the boxes around the inherited Itens. Itens drives
// the overrides for product and service lines, carried totals and page changes. Two counters tie
// the steps: linhaProduto tells Notas where to start, and n_.corpo, raised by Notas, must be
// complete before VerificaLimite.
constexpr const char* kMoeda = "###,###,##0.00";
// Counted in printed note pieces, not in notes: two body pieces and six ICMS notes of three pieces
// make exactly 20.
constexpr int kLimiteNotas = 20;

// A missing column and a NULL are not told apart: both print as a blank.
std::string Campo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
double Numero(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The family's header query (an invoice whose company has no row prints too).
std::string SqlNotaVelbrio(const nota_avulsa::Consultas& c) { return nota_avulsa::SqlNota(c); }

// Nothing is set here, so a changed default in the engine moves this form's blocks too.
nota_avulsa_servicos::Blocos BlocosVelbrio() {
  nota_avulsa_servicos::Blocos b;  // the engine's defaults are this form's
  return b;
}

class Velbrio : public nota_avulsa_servicos::ProdutosServicos {
 public:
  Velbrio(NotaAvulsa& n, db::Query& produtos, db::Query& servicos)
      : ProdutosServicos(n.rd, produtos, servicos, BlocosVelbrio()), n_(n) {}

  void Compoe() {
    Cabecalho(false);
    Titulos();
    Itens();
    Notas();
    // Must follow Notas, which does the counting; by then the notes have already been sent to the
    // printer.
    n_.VerificaLimite(kLimiteNotas);
    TotaisServicos();
    Totais();
    Transportadora();
    Inferior();
  }

 private:
  void Cabecalho(bool continuada) {
    rd_.ImpF(5, 100, n_.NumeroImpresso(), {print::expandido});
    rd_.Imp(7, 102, "XX");
    rd_.Imp(12, 12, n_.DescricaoNatureza());
    rd_.Imp(12, 58, n_.CodigoNatureza());
    rd_.Imp(15, 12, n_.Texto("NOME_CLIENTE"));
    rd_.Imp(15, 110, n_.Documento());
    rd_.Imp(15, 144, n_.Data("DATA_EMISSAO"));
    rd_.Imp(17, 12, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(17, 86, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(17, 120, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(17, 144, n_.Data("DATA_SAIDA"));
    rd_.Imp(19, 12, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(19, 80, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(19, 97, n_.Texto("UF_CLIENTE"));
    rd_.Imp(19, 104, n_.Inscricao());
    // Only continuation pages carry the server's time; nn in the mask is minutes.
    if (continuada) rd_.Imp(19, 114, db::FormatDateTime("hh:nn:ss", DataHoraServidor()));
  }

  // Four slots on the first page; further titles are not printed.
  void Titulos() {
    static const int colunas[] = {59, 85, 113, 139};
    int i = 0;
    // The bound of four also protects colunas. The cursor belongs to n_ and the loop moves it
    // without rewinding, so afterwards it stands past the titles printed.
    for (db::Query& t = n_.Titulos(); !t.Eof() && i < 4; t.Next(), ++i) {
      const int c = colunas[i];
      rd_.Imp(26, c, AlinhaDireita(n_.NumeroTitulo(Campo(t, "NUMERO_TITULO")), 20));
      const db::Field& v = t.FieldByName("DATA_VENCIMENTO");
      // A title without a due date keeps its slot with blanks; twenty characters from column 59
      // end at 78, short of the next slot at 85.
      rd_.Imp(28, c, AlinhaDireita(v.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", v.AsDateTime()), 20));
      rd_.Imp(29, c, AlinhaDireita(Mascara(kMoeda, Numero(t, "VALOR")), 20));
    }
  }

  void Produto(int l) override {
    if (!produtos_.FieldByName("CODIGO_PRODUTO").IsNull())
      rd_.Imp(l, 7, RetRec(Mascara("#####", Numero(produtos_, "CODIGO_PRODUTO")), 7));
    rd_.Imp(l, 64, RetRec(Mascara("00#.###", Numero(produtos_, "QUANTIDADE")), 7));
    rd_.Imp(l, 73, Copia(Campo(produtos_, "CODIGO_CLASSIFICACAO"), 1, 4));
    rd_.Imp(l, 78, Campo(produtos_, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(l, 84, Copia(Campo(produtos_, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    rd_.Imp(l, 91, RetRec(Mascara("#####.00", Numero(produtos_, "PESO")), 6));
    rd_.Imp(l, 104, RetRec(Mascara(kMoeda, Numero(produtos_, "VALOR_UNITARIO")), 9));
    rd_.Imp(l, 125, RetRec(Mascara(kMoeda, Numero(produtos_, "VALOR_TOTAL")), 10));
    rd_.Imp(l, 139, Mascara("#0", Numero(produtos_, "ICMS")));
    rd_.Imp(l, 144, Mascara("#0.0", Numero(produtos_, "IPI")));
  }
  void PecaProduto(int l, const std::string& peca) override { rd_.Imp(l, 16, peca); }

  void Servico(int l) override {
    rd_.Imp(l, 8, RetRec(Mascara("00#.###", Numero(servicos_, "QUANTIDADE")), 7));
    rd_.Imp(l, 108, RetRec(Mascara(kMoeda, Numero(servicos_, "VALOR_UNITARIO")), 9));
    rd_.Imp(l, 125, RetRec(Mascara(kMoeda, Numero(servicos_, "VALOR_TOTAL")), 10));
  }
  void PecaServico(int l, const std::string& peca, bool) override { rd_.Imp(l, 20, peca); }
  // The rate prints whole ("#0": 1,2 % shows 1); the amount is the invoice's
  // withholding so far.
  void Irrf(int l, double aliquota, double retidoAteAqui) override {
    rd_.ImpF(l, 8,
             "Imposto de Renda Retido na Fonte " + Mascara("#0", aliquota) + "% : " + Mascara(kMoeda, retidoAteAqui),
             {print::comp12});
  }
  void DeTransporte(int l, double total, bool servicos) override {
    rd_.Imp(l, servicos ? 2 : 8, "DE TRANSPORTE ..... " + Mascara(kMoeda, total));
  }
  void CabecalhoSeguinte() override { Cabecalho(true); }

  // The void marks of a page that continues: a mark goes only on a line
  // where nothing printed on this page, so no service line is overwritten.
  void Inutiliza() override {
    // Suits a line with a single mark, since it tests the line on each call. Lines with several
    // marks are tested once, ahead of them all, so that the first mark does not make the line
    // count as taken for the rest.
    const auto marca = [&](int l, int c, int n) {
      if (LinhaLivre(l)) rd_.Imp(l, c, RepeteCaractere("*", n));
    };
    const bool comServicos = !servicos_.IsEmpty();
    if (comServicos) marca(42, 70, 6), marca(44, 70, 6);
    for (int l : {47, 49})
      if (LinhaLivre(l))
        for (int c : {2, 20, 36, 50, 67}) rd_.Imp(l, c, RepeteCaractere("*", 10));
    // Each line is judged alone: a service text on 52 drops the four marks there, and 54 and 56
    // still get theirs if they are free.
    if (LinhaLivre(52)) {
      rd_.Imp(52, 2, RepeteCaractere("*", 20)), rd_.Imp(52, 53, RepeteCaractere("*", 10));
      rd_.Imp(52, 63, "**"), rd_.Imp(52, 67, RepeteCaractere("*", 10));
    }
    if (LinhaLivre(54)) {
      rd_.Imp(54, 2, RepeteCaractere("*", 20)), rd_.Imp(54, 44, RepeteCaractere("*", 20));
      rd_.Imp(54, 63, "**"), rd_.Imp(54, 67, RepeteCaractere("*", 10));
    }
    if (LinhaLivre(56)) {
      rd_.Imp(56, 2, "**");
      for (int c : {15, 33, 44, 57, 71}) rd_.Imp(56, c, RepeteCaractere("*", 10));
    }
    if (LinhaLivre(69)) rd_.ImpF(69, 71, n_.NumeroImpresso(), {print::expandido});
  }

  // The body note and the ICMS notes under the last product line; each
  // piece counts against the form's note limit.
  void Notas() {
    // Leaves a blank line after the products, even when no note follows.
    ++linhaProduto;
    // pecas caps a text: the body note gets two pieces of up to 133 characters (266 in all), an
    // ICMS note three (399), and what exceeds that is not printed. An empty piece takes no line
    // and is not counted.
    const auto imprime = [&](const std::string& texto, int pecas) {
      for (const auto& p : Pecas(JuntaLinhas(texto), 133, pecas)) {
        if (p.empty()) continue;
        rd_.Imp(linhaProduto++, 16, p);
        ++n_.corpo;
      }
    };
    imprime(n_.Texto("OBSERVACOES_CORPO"), 2);
    for (const auto& o : n_.ObservacoesIcms()) imprime(o, 3);
  }

  void TotaisServicos() {
    // Without services the three boxes stay blank, not 0,00, and neither query runs.
    if (servicos_.IsEmpty()) return;
    db::Database* banco = n_.nota.GetDatabase();
    // One key for both queries, whose parameters have different names: Sequencial for the rate and
    // total, SEQUENCIAL_NOTA_SAIDA for the ISS amount.
    const db::Value chave = n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    db::Query total(banco), iss(banco);
    total.SQL().SetText(nota_avulsa_servicos::SqlTotalServicos());
    total.ParamByName("Sequencial").SetValue(chave);
    total.Open();
    iss.SQL().SetText(nota_avulsa_servicos::SqlValorIss());
    iss.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
    iss.Open();
    rd_.Imp(56, 144, RetRec(Mascara("#0.0", Numero(total, "ALIQUOTA_ISS")), 10));
    rd_.Imp(59, 144, RetRec(Mascara(kMoeda, Numero(iss, "VALOR_ISS")), 10));
    rd_.Imp(62, 144, RetRec(Mascara(kMoeda, Numero(total, "VALOR_TOTAL_SERVICO")), 10));
  }

  void Totais() {
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    rd_.Imp(66, 23, moeda("BASE_ICMS")), rd_.Imp(66, 52, moeda("IMPOSTO_ICMS"));
    rd_.Imp(66, 83, "0,00"), rd_.Imp(66, 111, "0,00"), rd_.Imp(66, 141, moeda("TOTAL_PRODUTOS"));
    // Freight shows only for type 2: a FRETE of 150 with type 1 prints 0,00, while VALOR_TOTAL is
    // printed as it stands in either case.
    rd_.Imp(68, 23, n_.Texto("TIPO_FRETE") == "2" ? moeda("FRETE") : "0,00");
    rd_.Imp(68, 52, "0,00"), rd_.Imp(68, 83, moeda("DESPESAS_ACESSORIAS"));
    rd_.Imp(68, 111, moeda("VALOR_TOTAL_IPI")), rd_.Imp(68, 141, moeda("VALOR_TOTAL"));
  }

  void Transportadora() {
    rd_.Imp(71, 12, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(71, 93, n_.Texto("TIPO_FRETE"));
    rd_.Imp(71, 98, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(71, 130, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(73, 12, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(73, 87, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(73, 114, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(73, 133, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(75, 15, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(75, 30, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(75, 116, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    rd_.Imp(75, 141, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
  }

  void Inferior() {
    if (!n_.Nulo("OBSERVACOES_ADICIONAIS")) {
      int l = 78;
      for (const auto& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS")), 70, 6))
        if (!p.empty()) rd_.Imp(l++, 12, p);
    }
    // The heading on line 80 and the rows under it, each on its own line.
    db::Query& t = n_.Tributacao();
    // An invoice with no tax rows gets no heading either. Rows start at 81, so four of them end
    // just above the classification list at 85.
    if (!t.Eof()) rd_.Imp(80, 92, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    for (int l = 81; !t.Eof(); t.Next(), ++l) {
      rd_.Imp(l, 93, AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
      rd_.Imp(l, 97, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "BASE_CALCULO")), 12));
      rd_.Imp(l, 111, AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
      rd_.Imp(l, 129, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "IMPOSTO_DEBITADO")), 12));
      rd_.Imp(l, 146, Mascara("##0.00", Numero(t, "ALIQUOTA")));
    }
    const auto pares = n_.Ncm();
    static const int colunas[] = {91, 107, 123, 139};
    for (size_t i = 0; i < pares.size() && i < 8; ++i)
      rd_.Imp(85 + static_cast<int>(i / 4), colunas[i % 4], pares[i]);
  }

  NotaAvulsa& n_;
};

}  // namespace

// impressora is cast unchecked and must be an ImpressoraMatricial; tela is null when dono is not
// the stand-alone screen.
void ImprimeNotaAvulsaVelbrio(void* dono, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  nota_avulsa::Consultas consultas;
  consultas.unidadeDaLinha = true;
  db::Query q(&banco);
  q.SQL().SetText(SqlNotaVelbrio(consultas));
  q.Open();
  q.First();
  impressao::Execucao e;
  e.pagina = {100, 165, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  e.pagina.preview = true;
  e.setup = false;
  // Nothing prints unless the clerk confirms the screen's print dialog; an
  // owner that is not the screen prints without it.
  if (tela && tela->PrintDialog1)
    e.confirma = [&rd, tela] {
      // False keeps the run from printing. The lambda holds rd by reference and tela as a bare
      // pointer, so both must stay alive until ImprimeNotas returns.
      if (!tela->PrintDialog1->Execute()) return false;
      impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
      return true;
    };
  nota_avulsa_servicos::ImprimeNotas(
      rd, banco, q, e, consultas, nota_avulsa_servicos::SqlProdutos(), nota_avulsa_servicos::SqlServicos(),
      [&](NotaAvulsa& n, db::Query& produtos, db::Query& servicos) {
        Velbrio(n, produtos, servicos).Compoe();
      });
  q.Close();
}

// The registered name is separate text: renaming the C++ function does not change it.
void RegistraLayoutNotaAvulsaVelbrio() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaVelbrio", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaVelbrio));
}
