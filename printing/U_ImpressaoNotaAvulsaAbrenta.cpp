// The Abrenta forms as tables of one routine: the firm's form, its chemicals
// company's form and the Abrentix plant's form. The item lines run on the
// continued-page kit: a line that finds its page full closes the page as
// continued and opens the next one, however many lines the descriptions take.
#include "printing/U_ImpressaoNotaAvulsaAbrenta.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

// Prints stand-alone invoices on three paper forms with one routine, each form being a table of
// positions and switches. An entry point hands its table to Imprime, which asks the print dialog,
// opens the selected invoices and gives the kit a callback to run on them. The callback builds a
// Composicao, which prints header, item lines, ICMS notes and lower blocks in that order, because
// the item lines may change the page and the rest belongs on the page they end on. The callback
// returns the write-back, empty for a reprint.
constexpr const char* kMoeda = "###,###,##0.00";

struct Pos {
  int l = 0, c = 0;
  bool Usada() const { return l > 0; }
};

// Members a table does not set keep these defaults. The Abrenta form takes its item area, notes
// line and totals from them, so changing a default here moves that form too.
struct Forma {
  bool setup = false;           // the printer's Setup after the print dialog
  std::string marcaPrograma;    // after each layout statement's SELECT
  bool linhasDeTexto = false;   // rows other than products print code and description only
  int pecasDescricao = 5;
  bool regimeDecreto = false;   // ICMS notes of the decree regime only for clients under it
  // header; the district moves on the pages that follow
  Pos xx, numero, natureza, codigoNatureza, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
      inscricao;
  // 0 keeps the first page's column on the later pages.
  int cBairroSeguinte = 0;
  // item area: first line and item lines of the first page; first line (the
  // "DE TRANSPORTE" line) and lines of the later pages
  int primeiraLinha = 20, capacidade = 12, primeiraSeguinte = 21, capacidadeSeguinte = 12;
  // Columns of an item line; 0 leaves the value out, as the weight on the chemicals form and the
  // IPI rate and value on the Abrentix form.
  int cCodigo = 0, cDescricao = 0, cPeso = 0, cClassificacao = 0, cSituacao = 0, cUnidade = 0, cQuantidade = 0,
      cUnitario = 0, cTotal = 0, cIcms = 0, cIpi = 0, cIpiValor = 0;
  const char* mascaraAliquota = "#0.0";
  bool ipiValorAlinhado = true;
  // ICMS notes from this line; with `icmsAposItens` right below items that end above line 23
  int lIcms = 32;
  bool icmsAposItens = false;
  Pos corpo;
  int lTotais1 = 39, lTotais2 = 41;
  std::array<int, 5> cTotais{12, 44, 80, 110, 138};
  Pos transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora, cidadeTransportadora,
      ufTransportadora, inscricaoTransportadora, volumes, especie, bruto, liquido;
  // Line and column of the breakdown's heading, then the earliest line for the additional notes
  // once a breakdown has printed.
  int lTributacao = 50, cTributacao = 2, depoisTributacao = 53;
  int cAdicionais = 2;
  Pos vencimentos;  // the due-date line (chemicals only)
  int lClassificacao = 57;
  std::array<int, 4> cClassificacoes{2, 18, 34, 50};
  Pos cliente, valorTotal, rodape;
};

using nota_avulsa::Substitui;

// The line's own unit and its kind ("P" a product).
std::string SqlItensAbrenta(const nota_avulsa::Consultas& c) {
  // The fragment must stand letter for letter in the SQL that SqlItens builds, so an edit of that
  // column list has to be repeated here. Itens reads NS.TIPO to tell products from text rows.
  return Substitui(nota_avulsa::SqlItens(c), "NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,",
                   "NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.TIPO,");
}

std::string SqlObservacoesAbrenta(const Forma& f, const nota_avulsa::Consultas& c) {
  const std::string sql = nota_avulsa::SqlObservacoesIcms(c);
  if (!f.regimeDecreto) return sql;
  // The fragment takes in the closing bracket because the new condition has to go inside the
  // derived table, where the aliases IG and CL are visible. Notes whose flag is null or 0 pass for
  // any client; those with flag 1 pass when the client's flag is 1 too.
  return Substitui(sql, "   AND RTRIM(IG.OBSERVACAO) IS NOT NULL) X",
                   "   AND RTRIM(IG.OBSERVACAO) IS NOT NULL"
                   "   AND (NVL(IG.REGIME_RICMS_DECRETO_49113, 0) = 0"
                   "        OR (IG.REGIME_RICMS_DECRETO_49113 = 1 AND CL.REGIME_RICMS_DECRETO_49113 = 1))) X");
}

// The invoice's due dates, one row per date in date order, with how many
// titles fall on it.
constexpr const char* kSqlVencimentos =
    "SELECT TR.DATA_VENCIMENTO, COUNT(*) NUM"
    "  FROM TALVO_MAT.NOTA_SAIDA NS"
    "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RTR ON RTR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
    "  LEFT JOIN TALVO_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RTR.SEQUENCIAL_TITULO_RECEBER"
    " WHERE NS.CODIGO_EMPRESA = :codigo_empresa AND NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    " GROUP BY TR.DATA_VENCIMENTO"
    " ORDER BY TR.DATA_VENCIMENTO";

std::string Campo(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : f.AsString();
}
// A null counts as 0. Inside Composicao the call needs the leading "::", since the member Numero,
// which prints the invoice number, hides this one.
double Numero(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? 0.0 : f.AsFloat();
}

class Composicao {
 public:
  Composicao(const Forma& f, const nota_avulsa::Consultas& c, NotaAvulsa& n) : f_(f), c_(c), n_(n), rd_(n.rd) {}

  // Itens comes before the notes and lower blocks: it may close pages on the way, and the line it
  // returns decides where the notes can start.
  void Compoe() {
    Cabecalho(1);
    const int corrente = Itens();
    Observacoes(corrente);
    Inferior();
  }

 private:
  // Skips a box the form does not have. Its text has been built by then all the same, since
  // arguments are evaluated before the call.
  void Imp(const Pos& p, const std::string& t) {
    if (p.Usada()) rd_.Imp(p.l, p.c, t);
  }
  void Imp(int linha, int coluna, const std::string& t) {
    if (coluna > 0) rd_.Imp(linha, coluna, t);
  }
  // Prints without asking Usada, so each table has to set both numero and rodape. The "XX" mark
  // and the vehicle plate go straight to ImpF in the same way.
  void Numero(const Pos& p, print::TipoFonte fonte) { rd_.ImpF(p.l, p.c, n_.NumeroImpresso(), {fonte}); }

  void Cabecalho(int pagina) {
    rd_.ImpF(f_.xx.l, f_.xx.c, "XX", {print::comp12});
    Numero(f_.numero, print::comp12);
    Imp(f_.natureza, n_.DescricaoNatureza());
    Imp(f_.codigoNatureza, n_.CodigoNatureza());
    Imp(f_.nome, n_.Texto("NOME_CLIENTE"));
    Imp(f_.documento, n_.Documento());
    Imp(f_.emissao, n_.Data("DATA_EMISSAO"));
    Imp(f_.endereco, n_.Texto("ENDERECO_CLIENTE"));
    // Works on a copy, as the table is shared by the whole run. On the Abrentix form the district
    // stands in column 79 on page 1 and in column 90 from page 2 on; the other two leave
    // cBairroSeguinte at 0 and do not move it.
    Pos bairro = f_.bairro;
    if (pagina > 1 && f_.cBairroSeguinte) bairro.c = f_.cBairroSeguinte;
    Imp(bairro, n_.Texto("BAIRRO_CLIENTE"));
    Imp(f_.cep, n_.Texto("CEP_CLIENTE"));
    Imp(f_.saida, n_.Data("DATA_SAIDA"));
    Imp(f_.cidade, n_.Texto("CIDADE_CLIENTE"));
    Imp(f_.fone, n_.Texto("FONE_CLIENTE"));
    Imp(f_.uf, n_.Texto("UF_CLIENTE"));
    Imp(f_.inscricao, n_.Inscricao());
  }

  // Fills the boxes that Inferior would fill, on a page that continues, so that no amounts stand
  // on it. Both use the same positions from the table and so stay in step when a box moves.
  void Asteriscos() {
    for (int l : {f_.lTotais1, f_.lTotais2})
      for (int c : f_.cTotais) rd_.Imp(l, c, "******");
    const auto a = [&](const Pos& p, int n) { Imp(p, std::string(static_cast<size_t>(n), '*')); };
    a(f_.transportadora, 16), a(f_.tipoFrete, 2), a(f_.placa, 8), a(f_.cgcTransportadora, 8);
    a(f_.enderecoTransportadora, 16), a(f_.cidadeTransportadora, 16), a(f_.ufTransportadora, 3),
        a(f_.inscricaoTransportadora, 9);
    a(f_.volumes, 3), a(f_.especie, 5), a(f_.bruto, 7), a(f_.liquido, 7);
  }

  // The item lines; returns the line below the last one (the first item
  // line without items).
  int Itens() {
    // The kit decides when a page is full; these callbacks say what to print then. The capacity of
    // a later page includes its "DE TRANSPORTE" line, so 12 lines there leave 11 for items.
    impressao::Continuacao c;
    c.primeiraLinha = f_.primeiraLinha, c.capacidade = f_.capacidade;
    c.primeiraLinhaSeguinte = f_.primeiraSeguinte, c.capacidadeSeguinte = f_.capacidadeSeguinte;
    c.aTransportar = [&](int pagina, double total) {
      // The line right below the item area: 20 + 12 = 32 on the Abrenta form's first page, 21 + 12
      // = 33 on its later ones.
      const int linha = pagina == 1 ? f_.primeiraLinha + f_.capacidade : f_.primeiraSeguinte + f_.capacidadeSeguinte;
      rd_.Imp(linha, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    // A closed page gets its foot number here; the last page gets it from Inferior.
    c.asteriscos = [&](int) {
      Asteriscos();
      Numero(f_.rodape, print::expandido);
    };
    c.cabecalho = [&](int pagina) { Cabecalho(pagina); };
    // Nothing carried yet (only text rows before): the line stays blank.
    c.deTransporte = [&](int, int linha, double total) {
      if (total > 0) rd_.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);

    db::Query itens(n_.nota.GetDatabase());
    itens.SQL().SetText(SqlItensAbrenta(c_));
    itens.ParamByName("SEQ_NOTA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    itens.Open();
    // The last line taken, 0 while there is none. After the loop it is held against lIcms: on the
    // Abrenta form a full later page ends on 21 + 12 - 1 = 32, which is where the notes begin, so
    // one more line is asked for to force a new page. The other two forms end their item area
    // above lIcms and do not get there.
    int ultima = 0;
    for (; !itens.Eof(); itens.Next()) {
      const std::string descricao = JuntaLinhas(RemoveAcentosSimbolos(Campo(itens, "DESCRICAO")));
      // With linhasDeTexto a row counts as a product when it has a quantity, is of type "P" and
      // its description has at most 200 characters. Any other row prints as text, and its value
      // stays out of the carried total, since Soma stands in the product branch. Without the
      // switch each row is a product.
      const bool produto = !f_.linhasDeTexto || (::Numero(itens, "QUANTIDADE") != 0 && Campo(itens, "TIPO") == "P" &&
                                                 Comprimento(descricao) <= 200);
      // A product's pieces are 40 wide to stay clear of the value columns: from column 12 they end
      // on 51, before the weight on 58. A text row has no values beside it and may use 140. Text
      // beyond pecasDescricao pieces is dropped.
      const auto pecas = Pecas(descricao, produto ? 40 : 140, f_.pecasDescricao);
      // Taken before anything of the row is printed, because the call may close the page and print
      // the next header. The row's columns all use linha, while ultima moves on with the
      // description.
      const int linha = ultima = paginas.ProximaLinha();
      Imp(linha, f_.cCodigo, RetRec(Campo(itens, "CODIGO_PRODUTO"), 7));
      // An empty description gives no pieces; the row still keeps its line and its code.
      if (!pecas.empty()) Imp(linha, f_.cDescricao, pecas[0]);
      if (produto) {
        Imp(linha, f_.cPeso, RetRec(Mascara("#####.00", ::Numero(itens, "PESO")), 6));
        Imp(linha, f_.cClassificacao, Copia(Campo(itens, "CODIGO_CLASSIFICACAO"), 1, 4));
        Imp(linha, f_.cSituacao, Campo(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
        Imp(linha, f_.cUnidade, Copia(Campo(itens, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
        Imp(linha, f_.cQuantidade, RetRec(Mascara("00#.###", ::Numero(itens, "QUANTIDADE")), 7));
        Imp(linha, f_.cUnitario, RetRec(Mascara("###,###,##0.0000", ::Numero(itens, "VALOR_UNITARIO")), 10));
        Imp(linha, f_.cTotal, RetRec(Mascara(kMoeda, ::Numero(itens, "VALOR_TOTAL")), 10));
        Imp(linha, f_.cIcms, Mascara(f_.mascaraAliquota, ::Numero(itens, "ICMS")));
        Imp(linha, f_.cIpi, Mascara(f_.mascaraAliquota, ::Numero(itens, "IPI")));
        const std::string ipi = Mascara(kMoeda, ::Numero(itens, "IPI_VALOR"));
        Imp(linha, f_.cIpiValor, f_.ipiValorAlinhado ? RetRec(ipi, 8) : ipi);
        // Comes after the row has its line and before its further pieces. A row that opens a new
        // page is thus not in the total carried to it, while a row whose description breaks across
        // pages is, as its value stands on the page being closed.
        paginas.Soma(::Numero(itens, "VALOR_TOTAL"));
      }
      // Starts at 1 because the first piece is already on the row's own line. Each further piece
      // takes a line of the page and may itself cause a page change.
      for (size_t i = 1; i < pecas.size(); ++i) Imp(ultima = paginas.ProximaLinha(), f_.cDescricao, pecas[i]);
    }
    // A full later page reaches the notes' first line: the lower blocks go on
    // a page of their own.
    if (ultima >= f_.lIcms) ultima = paginas.ProximaLinha();
    // Observacoes uses this line just on forms with icmsAposItens. Without items it is the first
    // item line itself.
    return ultima ? ultima + 1 : f_.primeiraLinha;
  }

  // Each note in pieces of 139, 159 and 152 characters.
  void Observacoes(int corrente) {
    db::Query q(n_.nota.GetDatabase());
    q.SQL().SetText(SqlObservacoesAbrenta(f_, c_));
    q.ParamByName("sequencial_nota").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
    int linha = f_.icmsAposItens && corrente < 23 ? corrente + 1 : f_.lIcms;
    for (; !q.Eof(); q.Next()) {
      const std::string obs = JuntaLinhas(Campo(q, "OBSERVACAO"));
      // Start and length of the pieces, counted from 1. They join without a gap: 1 to 139, 140 to
      // 298, 299 to 450. What lies beyond 450 characters is not printed.
      for (const auto& [inicio, quantos] : {std::pair{1, 139}, {140, 159}, {299, 152}}) {
        const std::string peca = Copia(obs, inicio, quantos);
        // An empty piece takes no line, so a short note is followed directly by the next one.
        if (!peca.empty()) rd_.Imp(linha++, 6, peca);
      }
    }
  }

  void Inferior() {
    print::ImpressoraMatricial& rd = rd_;
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    const auto total = [&](int l, size_t i, const std::string& t) { rd.Imp(l, f_.cTotais[i], t); };
    total(f_.lTotais1, 0, moeda("BASE_ICMS")), total(f_.lTotais1, 1, moeda("IMPOSTO_ICMS"));
    // The "0,00" boxes are fixed text; no field is read for them.
    total(f_.lTotais1, 2, "0,00"), total(f_.lTotais1, 3, "0,00"), total(f_.lTotais1, 4, moeda("TOTAL_PRODUTOS"));
    total(f_.lTotais2, 0, moeda("FRETE")), total(f_.lTotais2, 1, "0,00");
    total(f_.lTotais2, 2, moeda("DESPESAS_ACESSORIAS")), total(f_.lTotais2, 3, moeda("VALOR_TOTAL_IPI"));
    total(f_.lTotais2, 4, moeda("VALOR_TOTAL"));
    int linha = f_.corpo.l;
    for (const auto& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 150, 2)) rd.Imp(linha++, f_.corpo.c, p);
    Imp(f_.transportadora, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(f_.tipoFrete, n_.Texto("TIPO_FRETE"));
    rd.ImpF(f_.placa.l, f_.placa.c, n_.Texto("PLACA_VEICULO"), {print::comp12});
    Imp(f_.cgcTransportadora, n_.Texto("CGC_TRANSPORTADORA"));
    Imp(f_.enderecoTransportadora, n_.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(f_.cidadeTransportadora, n_.Texto("CIDADE_TRANSPORTADORA"));
    Imp(f_.ufTransportadora, n_.Texto("UF_TRANSPORTADORA"));
    Imp(f_.inscricaoTransportadora, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    Imp(f_.volumes, n_.Texto("QUANTIDADE_VOLUMES"));
    Imp(f_.especie, n_.Texto("ESPECIE_VOLUMES"));
    Imp(f_.bruto, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    Imp(f_.liquido, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
    // The breakdown prints first because its length decides where the additional notes start.
    Adicionais(Tributacao());
    // The test spares the forms without this line the query for the due dates; Imp alone would
    // skip the text only after it had been fetched. The cut at 60 leaves room for three dates: 17
    // characters of label and 13 for each " / dd/mm/yyyy" make 56, and a fourth would need 69.
    if (f_.vencimentos.Usada()) Imp(f_.vencimentos, Copia(Vencimentos(), 1, 60));
    const auto pares = n_.Ncm();
    for (size_t i = 0; i < pares.size() && i < 8; ++i)
      rd.Imp(f_.lClassificacao + static_cast<int>(i / 4), f_.cClassificacoes[i % 4], pares[i]);
    Imp(f_.cliente, Copia("Cliente: " + n_.Texto("NOME_CLIENTE"), 1, 60));
    Imp(f_.valorTotal, "Valor Total: " + moeda("VALOR_TOTAL"));
    Numero(f_.rodape, print::expandido);
  }

  // The breakdown under its heading; returns the line the additional notes
  // start on. Rows past the form's notes line push the notes below them.
  int Tributacao() {
    int linha = f_.lTributacao;
    db::Query& t = n_.Tributacao();
    // Without a breakdown the additional notes move up to its heading line.
    if (t.Eof()) return linha;
    rd_.Imp(linha, f_.cTributacao,
            "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    for (; !t.Eof(); t.Next()) {
      ++linha;
      rd_.Imp(linha, 2, AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
      rd_.Imp(linha, 11, AlinhaDireita(Mascara("#,###,##0.00", ::Numero(t, "BASE_CALCULO")), 12));
      rd_.Imp(linha, 24, AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
      rd_.Imp(linha, 49, AlinhaDireita(Mascara("#,###,##0.00", ::Numero(t, "IMPOSTO_DEBITADO")), 12));
      rd_.Imp(linha, 66, Mascara("##0.00", ::Numero(t, "ALIQUOTA")));
    }
    // On the Abrenta form one row ends on 51 and the notes start on 53; four rows end on 54 and
    // push them to 55.
    return std::max(f_.depoisTributacao, linha + 1);
  }

  // Pieces of 70: the first four always, the fifth to seventh only while
  // the line is above 57 (the classification list).
  void Adicionais(int linha) {
    if (n_.Nulo("OBSERVACOES_ADICIONAIS")) return;
    const auto pecas = Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS")), 70, 7);
    for (size_t i = 0; i < pecas.size(); ++i) {
      if (i >= 4 && linha >= 57) continue;
      if (i > 0) ++linha;
      rd_.Imp(linha, f_.cAdicionais, pecas[i]);
    }
  }

  // "Data Vencimento: " with the single title's date, or each date after " / ".
  std::string Vencimentos() {
    db::Query q(n_.nota.GetDatabase());
    q.SQL().SetText(kSqlVencimentos);
    q.ParamByName("codigo_empresa").SetAsFloat(n_.Valor("CODIGO_EMPRESA"));
    q.ParamByName("sequencial_nota_saida").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
    std::vector<std::string> datas;
    // Counts titles, not dates: two titles due on the same day come as one row with NUM 2, and the
    // text then takes the " / " form with that single date. An invoice without titles prints the
    // bare label.
    double titulos = 0;
    for (; !q.Eof(); q.Next()) {
      const db::Field& d = q.FieldByName("DATA_VENCIMENTO");
      datas.push_back(d.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", d.AsDateTime()));
      titulos += ::Numero(q, "NUM");
    }
    std::string texto = "Data Vencimento: ";
    if (titulos <= 1) return datas.empty() ? texto : texto + datas[0];
    for (const auto& d : datas) texto += " / " + d;
    return texto;
  }

  // All four are references. The table is a static of the entry point, the query options live in
  // Imprime and the invoice in its callback, so a Composicao must not outlive the callback.
  const Forma& f_;
  const nota_avulsa::Consultas& c_;
  NotaAvulsa& n_;
  print::ImpressoraMatricial& rd_;
};

void Imprime(void* dono, void* impressora, const Forma& f) {
  // The caller has to pass a print::ImpressoraMatricial here; the cast does not check it.
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  nota_avulsa::Consultas consultas;
  consultas.marcaPrograma = f.marcaPrograma;
  consultas.unidadeDaLinha = true;
  // The header without the company, the exit time and the substitution ICMS: an
  // invoice whose company row is missing still prints.
  consultas.semHoraNemSubstituicao = true;
  consultas.semEmpresa = true;
  impressao::Execucao e;
  e.pagina = {66, 166, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
  e.setup = f.setup;
  // Asked once for the run; nothing prints unless the clerk confirms.
  if (TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono); tela && tela->PrintDialog1) {
    // Leaves before the invoices are opened, so a cancelled dialog neither prints nor writes. When
    // there is no screen or no dialog, the run goes on without asking.
    if (!tela->PrintDialog1->Execute()) return;
    impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
  }
  db::Query q(&banco);
  q.SQL().SetText(nota_avulsa::SqlNota(consultas));
  q.Open();
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    NotaAvulsa n(rd, q, consultas);
    Composicao(f, consultas, n).Compoe();
    // An invoice printed before is printed again under its stored number, and nothing is written.
    if (n.Reimpressao()) return {};
    // Copied into the lambda by value, because the write-back runs after the job went out, when q
    // may stand on another invoice and n is gone.
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    const double numero = n.Numero();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    return [chave, numero, empresa](db::Connection& c) { nota_avulsa::GravaNotaImpressa(c, chave, numero, empresa); };
  });
  q.Close();
}

Forma Abrenta() {
  Forma f;
  f.setup = true;
  f.marcaPrograma = "/*PRG#6201*/";
  f.linhasDeTexto = true;
  f.pecasDescricao = 10;
  f.xx = {4, 106}, f.numero = {4, 144}, f.natureza = {9, 2}, f.codigoNatureza = {9, 49};
  f.nome = {12, 2}, f.documento = {12, 104}, f.emissao = {12, 148};
  f.endereco = {14, 4}, f.bairro = {14, 90}, f.cep = {14, 124}, f.saida = {14, 148};
  f.cidade = {16, 4}, f.fone = {16, 66}, f.uf = {16, 95}, f.inscricao = {16, 106};
  f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 58, f.cClassificacao = 70, f.cSituacao = 75, f.cUnidade = 81,
  f.cQuantidade = 87, f.cUnitario = 100, f.cTotal = 120, f.cIcms = 136, f.cIpi = 142, f.cIpiValor = 150;
  f.corpo = {35, 2};
  f.transportadora = {44, 2}, f.tipoFrete = {44, 98}, f.placa = {44, 102}, f.cgcTransportadora = {44, 128};
  f.enderecoTransportadora = {46, 2}, f.cidadeTransportadora = {46, 82}, f.ufTransportadora = {46, 120},
  f.inscricaoTransportadora = {46, 128};
  f.volumes = {48, 12}, f.especie = {48, 20}, f.bruto = {48, 116}, f.liquido = {48, 142};
  f.cliente = {61, 30}, f.valorTotal = {61, 95}, f.rodape = {62, 142};
  return f;
}

// Every row with its values, the IPI rate and value from their own columns.
Forma Quimica() {
  Forma f;
  f.regimeDecreto = true;
  f.xx = {4, 108}, f.numero = {4, 144}, f.natureza = {9, 5}, f.codigoNatureza = {9, 50};
  f.nome = {12, 5}, f.documento = {12, 105}, f.emissao = {12, 148};
  f.endereco = {14, 5}, f.bairro = {14, 90}, f.cep = {14, 124}, f.saida = {14, 148};
  f.cidade = {16, 5}, f.fone = {16, 66}, f.uf = {16, 96}, f.inscricao = {16, 106};
  f.primeiraLinha = 20, f.capacidade = 13, f.primeiraSeguinte = 20, f.capacidadeSeguinte = 13;
  f.cCodigo = 6, f.cDescricao = 22, f.cClassificacao = 63, f.cSituacao = 67, f.cUnidade = 75, f.cQuantidade = 82,
  f.cUnitario = 97, f.cTotal = 112, f.cIcms = 135, f.cIpi = 142, f.cIpiValor = 150;
  f.mascaraAliquota = "#0";
  f.ipiValorAlinhado = false;
  f.lIcms = 35, f.icmsAposItens = true;
  f.corpo = {35, 4};
  f.transportadora = {44, 4}, f.tipoFrete = {44, 100}, f.placa = {44, 104}, f.cgcTransportadora = {44, 128};
  f.enderecoTransportadora = {46, 4}, f.cidadeTransportadora = {46, 84}, f.ufTransportadora = {46, 122},
  f.inscricaoTransportadora = {46, 128};
  f.volumes = {48, 12}, f.especie = {48, 22}, f.bruto = {48, 118}, f.liquido = {48, 144};
  f.lTributacao = 51, f.cTributacao = 3, f.depoisTributacao = 54, f.cAdicionais = 3;
  // The one table that sets this line, and so the one whose invoices query their due dates.
  f.vencimentos = {56, 5};
  f.cClassificacoes = {3, 18, 34, 50};
  f.cliente = {62, 31}, f.valorTotal = {62, 96}, f.rodape = {62, 142};
  return f;
}

// Every row with its values, no IPI columns; the blocks lie lower.
Forma Abrentix() {
  Forma f;
  f.numero = {4, 144}, f.xx = {8, 102}, f.natureza = {14, 2}, f.codigoNatureza = {14, 49};
  f.nome = {17, 2}, f.documento = {17, 104}, f.emissao = {17, 148};
  f.endereco = {19, 4}, f.bairro = {19, 79}, f.cBairroSeguinte = 90, f.cep = {19, 124}, f.saida = {19, 148};
  f.cidade = {21, 4}, f.fone = {21, 66}, f.uf = {21, 95}, f.inscricao = {21, 106};
  // Items run from 24 to 33 on the first page and from 25 to 34 on later ones, so they end above
  // the notes on 35 and the lower blocks need no extra page.
  f.primeiraLinha = 24, f.capacidade = 10, f.primeiraSeguinte = 25, f.capacidadeSeguinte = 10;
  f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 72, f.cClassificacao = 83, f.cSituacao = 88, f.cUnidade = 94,
  f.cQuantidade = 99, f.cUnitario = 119, f.cTotal = 145, f.cIcms = 156;
  f.lIcms = 35;
  f.corpo = {38, 2};
  f.lTotais1 = 42, f.lTotais2 = 44;
  f.transportadora = {47, 2}, f.tipoFrete = {47, 98}, f.placa = {47, 102}, f.cgcTransportadora = {47, 128};
  f.enderecoTransportadora = {49, 2}, f.cidadeTransportadora = {49, 82}, f.ufTransportadora = {49, 120},
  f.inscricaoTransportadora = {49, 128};
  f.volumes = {51, 12}, f.especie = {51, 20}, f.bruto = {51, 116}, f.liquido = {51, 142};
  f.lTributacao = 53, f.depoisTributacao = 59;
  f.lClassificacao = 60;
  f.cliente = {64, 30}, f.valorTotal = {64, 95}, f.rodape = {63, 144};
  return f;
}

}  // namespace

void ImprimeNotaAvulsaAbrenta(void* dono, void* impressora) {
  // Built on the first call and kept, as Composicao holds a reference to it.
  static const Forma f = Abrenta();
  // Company 6 prints the whole selection on its chemicals form.
  impressao::DespachaIrma(impressao::EmpresaDaSelecao(DataModule_Library->Database1),
                          {{6, [&] { ImprimeNotaAvulsaAbrentaQuimica(dono, impressora); }}});
  Imprime(dono, impressora, f);
}

void ImprimeNotaAvulsaAbrentaQuimica(void* dono, void* impressora) {
  static const Forma f = Quimica();
  Imprime(dono, impressora, f);
}

void ImprimeNotaAvulsaAbrentix(void* dono, void* impressora) {
  static const Forma f = Abrentix();
  Imprime(dono, impressora, f);
}

void RegistraLayoutsNotaAvulsaAbrenta() {
  // The names are plain strings, not checked against the functions, so a renamed routine needs its
  // string looked at as well. The chemicals form is not registered, as it is reached through the
  // Abrenta entry.
  RegistraLayoutImpressao("ImprimeNotaAvulsaAbrenta", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaAbrenta));
  RegistraLayoutImpressao("ImprimeNotaAvulsaAbrentix", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaAbrentix));
}
