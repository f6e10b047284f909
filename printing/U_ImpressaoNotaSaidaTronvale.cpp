// The Tronvale form. Each invoice prints under the number it already has, in
// a job of its own after the printer's set-up (preview proposed); the rows run
// on over further pages through the continued-page kit. The invoice is marked
// printed with its series once its job went out, never from a preview closed
// unprinted; numbers, titles and the sequence are left alone. The session's
// current company gives the parameters.
#include "printing/U_ImpressaoNotaSaidaTronvale.h"

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kPrg = "/*PRG#6197*/";
constexpr const char* kMoeda = "###,###,##0.00";
// Used for the page count and for the capacity of the pages. Both must come from this value, or
// the "page / pages" mark would disagree with the pages printed.
constexpr int kRowsPorPagina = 20;

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;
using impressao::Data;
// An amount of the form's boxes: right-aligned in 10.
std::string Valor10(double v) { return RetRec(Mascara(kMoeda, v), 10); }

// Composes one invoice and is used for that one alone. Its methods share state: numero_ and
// suframa_ are set early in Compoe, paginas_ and tipoFrete_ by Corpo, and later steps read them.
// It keeps references to the invoice, the printer and the form, which must outlive it.
class Composicao {
 public:
  Composicao(NotaAtual& n) : n_(n), rd_(n.rd), f_(n.f) {}

  // The order is fixed by that state. Cabecalho prints numero_, Corpo needs suframa_ for the rate
  // column, and Totais, the page mark and Classificacoes need what Corpo leaves behind.
  void Compoe() {
    numero_ = Mascara("000000", n_.numero);
    Cabecalho();
    suframa_ = SuframaValida(n_);
    Titulos();
    Corpo();
    Totais();
    Transporte();
    // Mark of the last page, for example 03 / 03. Earlier pages get theirs from the continuation
    // callback, and an invoice of one page has none.
    if (paginas_ > 1) rd_.Imp(89, 153, Mascara("00", paginas_) + " / " + Mascara("00", paginas_));
    Classificacoes();
    Rodape();
  }

 private:
  // Every page's header; the time box reads the server's clock each time.
  void Cabecalho() {
    rd_.Imp(4, 110, "XX");
    rd_.Imp(4, 155, numero_);
    rd_.Imp(11, 2, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
    rd_.Imp(11, 62, CodigoOperacao(n_.Texto("CODIGO_NATUREZA_OPERACAO")));
    const std::string tipo = n_.Texto("TIPO_PESSOA");
    rd_.Imp(15, 2, n_.Texto("NOME_CLIENTE"));
    // A foreign client shows the empty company mask on every page.
    rd_.Imp(15, 110, DocumentoCliente(tipo, n_.Texto("CGC_CLIENTE")));
    rd_.Imp(15, 151, n_.Data("DATA_EMISSAO"));
    rd_.Imp(17, 2, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(17, 90, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(17, 130, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(17, 151, n_.Data("DATA_SAIDA"));
    rd_.Imp(20, 2, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(20, 75, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(20, 103, n_.Texto("UF_CLIENTE"));
    // Type "E" prints ISENTO whatever the registration field holds.
    rd_.Imp(20, 115, tipo == "E" ? std::string("ISENTO") : n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    rd_.Imp(20, 152, db::FormatDateTime("hh:nn:ss", DataHoraServidor()));
  }

  // Printed on each page: by the continuation callback on the pages that are continued, and by
  // Compoe on the last.
  void Rodape() {
    rd_.Imp(90, 80, n_.Texto("NOME_FANTAZIA"));
    rd_.Imp(90, 132, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(90, 151, numero_);
  }

  // Two titles a line from line 25, first page only.
  void Titulos() {
    db::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName("sequencial_nota_saida").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
    for (int t = 0; !q.Eof(); q.Next(), ++t) {
      const int linha = 25 + t / 2;
      const bool segundo = t % 2 == 1;
      rd_.Imp(linha, segundo ? 149 : 90, Data(q, "DATA_VENCIMENTO"));
      rd_.Imp(linha, segundo ? 120 : 52, AlinhaDireita(Mascara(kMoeda, Numero(q, "VALOR")), 10));
    }
    q.Close();
  }

  // Fills the total and transport boxes of a page that is continued. The lines are those on which
  // Totais and Transporte print on the last page, so a box moved there has to be moved here too.
  void Asteriscos() {
    const struct {
      int linha;
      std::vector<std::pair<int, int>> caixas;  // column, length
    } caixas[] = {
        {60, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}}},
        {63, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}}},
        {67, {{3, 20}, {89, 2}, {105, 10}, {124, 2}, {135, 10}}},
        {69, {{3, 20}, {75, 20}, {124, 2}, {135, 10}}},
        {72, {{3, 2}, {30, 10}, {45, 10}, {75, 10}, {105, 10}, {150, 10}}},
    };
    for (const auto& l : caixas)
      for (const auto& [coluna, tamanho] : l.caixas) rd_.Imp(l.linha, coluna, RepeteCaractere("*", tamanho));
  }

  // Prints one row of the item query on the line it is given. A row with a product code is an
  // item, one with a body text is a note, and the rest are plain descriptions.
  void Linha(int linha, const db::Query& i) {
    if (!Nulo(i, "CODIGO_PRODUTO")) {
      rd_.Imp(linha, 1, RetRec(Mascara("#####", Numero(i, "CODIGO_PRODUTO")), 5));
      rd_.Imp(linha, 11, Copia(Campo(i, "DESCRICAO"), 1, 27));
      rd_.Imp(linha, 69, RetRec(Mascara("##,###.000", Numero(i, "PESO_LIQUIDO")), 12));
      rd_.Imp(linha, 87, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 4));
      rd_.Imp(linha, 93, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
      rd_.Imp(linha, 100, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
      rd_.Imp(linha, 103, RetRec(Mascara("##,###.000", Numero(i, "QUANTIDADE")), 12));
      rd_.Imp(linha, 122, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 9));
      rd_.Imp(linha, 145, Valor10(Numero(i, "TOTAL_ITEM")));
      if (!suframa_) rd_.Imp(linha, 160, RetRec(Mascara("#0", Numero(i, "ALIQUOTA_ICMS")), 2));
    } else if (!Nulo(i, "OBSERVACAO_CORPO")) {
      // Line breaks are joined so that the text stays on one printer line. Corpo counts one line
      // for each row, and a text spread over several would upset the paging.
      rd_.ImpF(linha, 2, JuntaLinhas(Campo(i, "OBSERVACAO_CORPO")), {print::comp20});
      if (Numero(i, "DESCONTO_SUFRAMA") != 0) rd_.Imp(linha, 65, Valor10(Numero(i, "DESCONTO_SUFRAMA")));
    } else {
      // The load list's seal goes on the invoice of its first order in loading order only.
      const bool lacre = Numero(i, "TIPO") == 3;
      // The line was already taken by the caller, so leaving here gives a blank line and keeps the
      // page count right.
      if (lacre && n_.Valor("ORDEM_CARREGAMENTO") != n_.Valor("MENOR_ORDEM_CARREGAMENTO")) return;
      rd_.Imp(linha, lacre ? 11 : 2, Copia(Campo(i, "DESCRICAO"), 1, 40));
      if (Numero(i, "TOTAL_ITEM") > 0) rd_.Imp(linha, 65, Valor10(Numero(i, "TOTAL_ITEM")));
    }
  }

  // Prints the rows through the continued-page kit, which calls back for the carry line, the
  // closing of a page, the next header and the carried total. The rows are counted first because
  // the first page's mark already shows the number of pages.
  void Corpo() {
    db::Query& i = f_.Q_Item_Nota;
    i.Close();
    i.SQL().SetText(f_.Q_Item_Nota_Geral.SQL().Text());
    i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    i.Open();
    int rows = 0;
    for (i.First(); !i.Eof(); i.Next()) ++rows;
    // Division rounded up: 20 rows give 1 page, 21 give 2 and 41 give 3. With no rows the result
    // is 0, which later steps treat like a single page.
    paginas_ = (rows + kRowsPorPagina - 1) / kRowsPorPagina;

    impressao::Continuacao c;
    c.primeiraLinha = 32;
    c.capacidade = kRowsPorPagina;
    c.primeiraLinhaSeguinte = 32;
    c.capacidadeSeguinte = kRowsPorPagina + 1;  // "DE TRANSPORTE" and 20 rows
    // The callbacks are stored in c before the paging object exists, so this one reaches it
    // through a pointer captured by reference. The pointer is filled in before the first row is
    // printed.
    impressao::PaginasContinuadas* pg = nullptr;
    // Takes the line after the last one used and prints the total accumulated so far.
    c.aTransportar = [this, &pg](int, double total) {
      const int linha = pg->LinhaSeguinte();
      rd_.ImpF(linha, 8, "A TRANSPORTAR" + RepeteCaractere(".", 43), {print::comp12});
      rd_.ImpF(linha, 66, RetRec(Mascara("##,###,##0.00", total), 9), {print::comp12});
    };
    c.asteriscos = [this](int pagina) {
      // Completes the page being left: asterisks in the boxes, the page mark and the footer, which
      // Compoe prints itself on the last page.
      Asteriscos();
      rd_.Imp(89, 153, Mascara("00", pagina) + " / " + Mascara("00", paginas_));
      Rodape();
    };
    c.cabecalho = [this](int) { Cabecalho(); };
    // Nothing carried yet (only text rows so far) leaves the line blank.
    c.deTransporte = [this](int, int linha, double total) {
      if (total <= 0) return;
      rd_.ImpF(linha, 8, "DE TRANSPORTE" + RepeteCaractere(".", 43), {print::comp12});
      rd_.ImpF(linha, 65, Valor10(total), {print::comp12});
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    pg = &paginas;
    for (i.First(); !i.Eof(); i.Next()) {
      tipoFrete_ = Campo(i, "TIPO_FRETE");  // the last row's
      // The line is requested before the row is printed, so any page change comes ahead of the row
      // and not in the middle of it.
      Linha(paginas.ProximaLinha(), i);
      // Added after the row has its line, so a total carried while that line is being found does
      // not include this row.
      paginas.Soma(Numero(i, "TOTAL_ITEM"));
    }
  }

  // Follows Corpo, which leaves the freight type of the last row in tipoFrete_; without rows the
  // lookup is made with an empty text.
  void Totais() {
    const db::Value chave = n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    f_.Q_Parametros.Close();
    f_.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
    f_.Q_Parametros.Open();
    f_.Q_Frete.Close();
    f_.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
    f_.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete_);
    f_.Q_Frete.Open();
    const bool imprimeFrete = !f_.Q_Parametros.IsEmpty() && Numero(f_.Q_Parametros, "IMPRIME_FRETE_NOTA") != 0;
    const bool cif = !f_.Q_Frete.IsEmpty() && Campo(f_.Q_Frete, "TIPO_FRETE") == "1";

    rd_.Imp(60, 3, Valor10(n_.Valor("BASE_ICMS")));
    rd_.Imp(60, 40, Valor10(n_.Valor("IMPOSTO_ICMS")));
    rd_.Imp(60, 145, Valor10(n_.Valor("TOTAL_PRODUTOS")));
    // The freight shows if the company's parameter asks for it or the freight type is "1";
    // otherwise the box holds a zero amount. An empty parameter or freight result counts as no.
    rd_.Imp(63, 3, imprimeFrete || cif ? Valor10(n_.Valor("FRETE")) : RetRec("0,00", 10));
    rd_.Imp(63, 40, Valor10(n_.Valor("DESPESAS_ACESSORIAS")));
    rd_.Imp(63, 110, Valor10(n_.Valor("VALOR_TOTAL_IPI")));
    rd_.Imp(63, 145, Valor10(n_.Valor("VALOR_TOTAL")));
  }

  void Transporte() {
    rd_.Imp(67, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(67, 89, n_.Texto("TIPO_FRETE"));
    rd_.Imp(67, 105, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(67, 135, DocumentoTransportadoraPorTipo(n_.Texto("TIPO_PESSOA_TRANSP"), n_.Texto("CGC_TRANSPORTADORA")));
    rd_.Imp(69, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(69, 75, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(69, 124, n_.Texto("UF_TRANSPORTADORA"));
    const std::string inscricao = n_.Texto("INSCRICAO_ESTADUAL_TRANSP");
    // A registration that is empty or "0" leaves the box blank.
    if (!inscricao.empty() && inscricao != "0") rd_.Imp(69, 135, inscricao);
    rd_.Imp(72, 6, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(72, 30, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(72, 50, n_.Texto("MARCA"));
    // The gross weight is printed for clients of type "E" alone, the net weight on the next line
    // for all.
    if (n_.Texto("TIPO_PESSOA") == "E") rd_.Imp(72, 90, RetRec(Mascara("###.00", n_.Valor("PESO_BRUTO")), 10));
    rd_.Imp(72, 150, RetRec(Mascara("###.00", n_.Valor("PESO_LIQUIDO")), 10));
  }

  // Up to eight fiscal classifications, one a line.
  void Classificacoes() {
    db::Query q(&DataModule_Library->Database1);
    // DISTINCT makes items with the same classification share one line, and the ordering decides
    // which ones are kept when there are more than eight.
    q.SQL().SetText(std::string(" SELECT ") + kPrg +
                    " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "
                    "        CF.CODIGO_NCM Classificacao_Fiscal "
                    "   FROM Talvo_Fis.Classificacao_Fiscal CF, "
                    "        TALVO_VEN.PRODUTO P, "
                    "        TALVO_VEN.ITEM_SAIDA_PRODUTO NS "
                    "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "
                    "    AND P.Sequencial_Produto                = NS.Sequencial_Produto "
                    "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "
                    "  ORDER BY 1, 2");
    q.ParamByName("SEQ_NOTA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
    // Starts one line lower when the invoice has several pages. Eight lines end at 84 or 85, above
    // the page mark on 89 and the footer on 90.
    int linha = paginas_ > 1 ? 78 : 77;
    for (int k = 0; !q.Eof() && k < 8; q.Next(), ++k)
      rd_.Imp(linha++, 2, Campo(q, "CODIGO_CLASSIFICACAO") + "-" + Campo(q, "CLASSIFICACAO_FISCAL"));
  }

  NotaAtual& n_;
  print::ImpressoraMatricial& rd_;
  TF_Nota_Faturada& f_;
  std::string numero_;
  bool suframa_ = false;
  // Stays 0 until Corpo has counted the rows; reading it earlier would look like an invoice of one
  // page.
  int paginas_ = 0;
  std::string tipoFrete_;
};

// Opens the selection on the form's query and lets Executa walk through it. The callback prints
// the current invoice and returns the write that records it.
void Imprime(TF_Nota_Faturada& f) {
  print::ImpressoraMatricial& rd = f.RDprint;
  db::Database& banco = DataModule_Library->Database1;

  impressao::Execucao e;
  e.pagina.linhas = 96;
  e.pagina.colunas = 175;
  e.pagina.lpp = print::TamanhoLPP::Oito;
  e.pagina.fonte = print::FonteTamanho::S20cpp;
  e.pagina.gerenciador = true;
  e.pagina.preview = true;  // proposed; the clerk may switch it off in the set-up
  e.setup = true;
  // Ties each write to its own job, so an invoice that fails does not depend on the others of the
  // selection.
  e.umTrabalhoPorDocumento = true;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  q.SQL().SetText(f.sql_impressao);
  // The form's text is extended with AND, so it must already end inside a WHERE clause. The
  // selection is read from the rows stored under key 0.
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  // The key settles the order of invoices that share a number.
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();
  try {
    impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
      NotaAtual n{f, rd, q};
      // Read inside the callback, after the set-up, because the choice proposed above may have
      // been changed there.
      n.preview = rd.OpcoesPreview.Preview;
      n.reimpressao = q.FieldByName("SITUACAO").AsString() == "I";
      // Taken from the row as it is; this number goes to the header and the footer, and to the
      // form's field on the next line.
      n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      f.numero_nota_inicial = n.numero;
      Composicao(n).Compoe();
      // Called while the query still stands on this invoice, since the function reads its fields
      // at once.
      return GravacaoSerieImpressa(q, kPrg);
    });
  } catch (...) {
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

namespace nota_saida {

// Builds the write that marks an invoice as printed. The values are read now and the returned
// function uses them later, so it does not depend on the query's position. The caller's tag is
// placed in all three statements.
impressao::Gravacao GravacaoSerieImpressa(db::Query& nota, const std::string& marcaPrograma) {
  // An invoice already marked gets an empty function, so a reprint changes neither its series nor
  // the order's print date.
  if (nota.FieldByName("SITUACAO").AsString() == "I") return {};
  db::Query p(&DataModule_Library->Database1);
  p.SQL().SetText("SELECT " + marcaPrograma +
                  " controla_numeracao_nota, serie FROM TALVO_VEN.parametros WHERE codigo_empresa = :empresa");
  p.ParamByName("empresa").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
  p.Open();
  const bool propria = !p.IsEmpty() && Numero(p, "CONTROLA_NUMERACAO_NOTA") != 0;
  // The company's own series is used when it controls its numbering. Otherwise, and when the
  // company has no parameter row, the series is "1".
  const db::Value serie = propria ? p.FieldByName("SERIE").Value() : db::Value("1");
  const db::Value chave = nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  const db::Value pedido = nota.FieldByName("SEQUENCIAL_PEDIDO").Value();
  const std::string marca = marcaPrograma;
  // Both updates run on the connection given by the caller. The captures are copies because the
  // function's locals no longer exist by then.
  return [serie, chave, pedido, marca](db::Connection& s) {
    s.ExecuteWith("UPDATE " + marca +
                      " TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie"
                      " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                  {{"serie", serie}, {"sequencial_nota_saida", chave}});
    s.ExecuteWith("UPDATE " + marca +
                      " TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido",
                  {{"sequencial_pedido", pedido}});
  };
}

std::string DocumentoTransportadoraPorTipo(const std::string& tipo, const std::string& cgc) {
  // A lone "." or a text without digits is returned unchanged, so no mask is printed around a
  // missing number.
  if (cgc == "." || SomenteNumeros(cgc).empty()) return cgc;
  std::string numero = cgc;
  if (tipo == "J") return FormataCnpj(numero);
  if (tipo == "F") return FormataCpf(numero);
  // With a type other than "J" or "F" the number is printed as stored.
  return cgc;
}

}  // namespace nota_saida

void ImprimeNotaSaidaTronvale(void* formulario) { Imprime(FormDoArgumento(formulario)); }

void RegistraLayoutNotaSaidaTronvale() {
  // The string is the key the layout is looked up by and has to be kept if the function is
  // renamed.
  RegistraLayoutImpressao("ImprimeNotaSaidaTronvale", TipoImpressao::NotaSaida, &ImprimeNotaSaidaTronvale);
}
