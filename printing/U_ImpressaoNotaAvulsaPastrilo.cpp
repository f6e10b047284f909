// Pastrilo, Vorsina and Grumeda: three forms of one family, composed by one
// routine with each form's blocks. Item lines, description pieces and
// product notes all take a line of the item area; the page changes when
// the next line finds it full (Vorsina also when its service area is).
#include "printing/U_ImpressaoNotaAvulsaPastrilo.h"

#include <memory>
#include <stdexcept>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

// Mask for most money amounts here; the "A TRANSPORTAR" line has a narrower one of its own.
constexpr const char* kMoeda = "###,###,##0.00";
// An SQL comment, so it changes no result. Only Pastrilo's statements carry it: through Select,
// through the shared invoice query and through its numbering.
constexpr const char* kMarca = "/*PRG #6418*/";

// Chooses the query text, line positions, blocks and numbering rule throughout. Many tests have
// the shape "Pastrilo, else Vorsina, else the last", so a new value would silently fall into
// Grumeda's branch or a plant's.
enum class Forma { Pastrilo, Vorsina, Grumeda };

// The packaging return of lot-controlled materials, cut by position into
// pieces of 60 characters.
const char* const kDeclaracao =
    "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
    "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
    "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:"
    "RUA K, 915 - DIST. INDUSTRIAL - CASTELMORINA MT - TELEFONE PARA AGENDAMENTO               (99) 5870 7108";

using nota_avulsa::Substitui;

// Opens the statements built here, with the mark for Pastrilo alone. The trailing blank matters,
// since callers append the column list directly.
std::string Select(Forma f) { return f == Forma::Pastrilo ? std::string("SELECT ") + kMarca + " " : "SELECT "; }

// The family's invoice query: the client's name alone; with a rural
// property Pastrilo's address is the property's name and address, the
// plants' its address alone; Vorsina adds the invoice's ISS.
std::string SqlNota(Forma f) {
  // The shared query is adapted by replacing pieces of its text, so each search string has to
  // repeat that query's wording exactly. A change of spacing or alias there must be followed here.
  nota_avulsa::Consultas c;
  if (f == Forma::Pastrilo) c.marcaPrograma = kMarca;
  c.entidadeOpcional = true;  // a client without an entity row still prints
  std::string sql = Substitui(nota_avulsa::SqlNota(c), "EN.CODIGO_ENTIDADE || ' - ' || EN.NOME NOME_CLIENTE",
                              "EN.NOME NOME_CLIENTE");
  // The family's rural property is the agricultural registry's, named and
  // registered there.
  sql = Substitui(sql, "LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP", "LEFT JOIN TALVO_AGR.PROPRIEDADE_RURAL PRP");
  // The alias PRP survives the table swap above, which lets this and the next replacement still
  // name its columns.
  sql = Substitui(sql, "ELSE PRP.INSCRICAO_PRODUTOR END INSCRICAO_ESTADUAL_CLIENTE",
                  "ELSE PRP.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE");
  sql = Substitui(sql, "ELSE PRP.ENDERECO || ' ' || PRP.NUMERO END ENDERECO_CLIENTE",
                  f == Forma::Pastrilo ? "ELSE PRP.NOME || '-' || PRP.ENDERECO END ENDERECO_CLIENTE"
                                       : "ELSE PRP.ENDERECO END ENDERECO_CLIENTE");
  // A subquery in the column list keeps one row per invoice, where a join to the items would
  // repeat it. An item of 200.00 at an ISS of 5 adds 10.00. Only Vorsina's query has VALOR_ISS, so
  // only its footer may read it.
  if (f == Forma::Vorsina)
    sql = Substitui(sql, "N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA,",
                    "N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA,"
                    " (SELECT SUM(I.VALOR_TOTAL * (I.ISS / 100)) FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
                    "   WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS,");
  return sql;
}

// The lines with the product's note and whether its material goes by lot
// and validity; Vorsina's product lines before its service lines.
std::string SqlItens(Forma f) {
  // Unit '0' marks a line without quantity: quantity and unit price come back as 0 while
  // VALOR_TOTAL stays. The left joins keep items that have no product, material or product line.
  // Sorting by TIPO puts "P" before "S", and the item sequence keeps the entry order within each.
  return Select(f) +
         "NS.CODIGO_PRODUTO, NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,"
         " CASE WHEN NS.CODIGO_UNIDADE_MEDIDA <> '0' THEN NS.VALOR_UNITARIO ELSE 0 END VALOR_UNITARIO,"
         " NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,"
         " NS.TIPO, P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, L.DESCRICAO NOME_LINHA"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "  LEFT JOIN TALVO_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
         "  LEFT JOIN TALVO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         " ORDER BY " +
         (f == Forma::Vorsina ? "NS.TIPO, " : "") + "NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// The due date order decides which titles print, since the form has room for the first four only.
std::string SqlTitulos(Forma f) {
  return Select(f) +
         "T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"
         "  FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
         "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
         " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
         " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";
}

// Taxes of the same description and rate share one printed line: 10.00 and 5.00 at one rate come
// out as 15.00. Type 11 is left out here and read by kSqlTributacao11 for Grumeda.
const char* const kSqlRetencao =
    "SELECT I.DESCRICAO, T.ALIQUOTA, SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO"
    "  FROM TALVO_FIS.TRIBUTACAO_SAIDA T"
    "  JOIN TALVO_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"
    "   AND I.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 11)"
    " GROUP BY I.DESCRICAO, T.ALIQUOTA"
    " ORDER BY I.DESCRICAO, T.ALIQUOTA";

// Its reader uses the first row alone, so the order by id settles which one that is when there are
// several.
const char* const kSqlTributacao11 =
    "SELECT TS.BASE_CALCULO, TS.IMPOSTO_DEBITADO"
    "  FROM TALVO_FIS.TRIBUTACAO_SAIDA TS"
    " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    "   AND TS.CODIGO_TIPO_IMPOSTO = 11"
    " ORDER BY TS.ID_TRIBUTACAO_SAIDA";

// A null reads as empty text, so a printed field stays blank.
std::string Campo(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : f.AsString();
}
// A null reads as zero; where blank and zero must differ, callers test IsNull first, as
// LinhaDoItem does for the product code.
double Numero(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? 0.0 : f.AsFloat();
}
// The count must not be negative: the cast would turn it into an enormous length.
std::string Asteriscos(int n) { return std::string(static_cast<size_t>(n), '*'); }

// The invoice's query of `sql`, reopened for the current invoice on its first row.
db::Query& Abre(std::unique_ptr<db::Query>& q, db::Query& nota, const std::string& sql, const char* parametro) {
  // The text is set only when the query is first created and later calls ignore `sql`, so each
  // pointer must stay with one statement. The reference returned is valid as long as that pointer
  // keeps its query.
  if (!q) {
    q = std::make_unique<db::Query>(nota.GetDatabase());
    q->SQL().SetText(sql);
  }
  q->Close();
  // The statements name this parameter differently, hence the argument; the value is always the
  // current invoice's key.
  q->ParamByName(parametro).SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q->Open();
  q->First();
  return *q;
}

// Composes one invoice on the printer. Compoe drives it: header, titles, items with their page
// changes, then the footer on the last page. The page callbacks come back into the same object, so
// header, service line and sums are shared as fields. It keeps references to the invoice and its
// printer and must not outlive them.
class Composicao {
 public:
  // `numero`: the number the invoice prints with; `numerada`: drawn in this
  // run (its titles print as the write-back will rename them).
  Composicao(Forma f, NotaAvulsa& n, double numero, bool numerada)
      : f_(f), n_(n), rd_(n.rd), numero_(numero), numerada_(numerada) {}

  // The order matters. The header needs documento_, the footer needs lote_ and the sums that Itens
  // builds, and the footer has to follow the last page change.
  void Compoe() {
    db::Query& itens = Abre(itens_, n_.nota, SqlItens(f_), "SEQ_NOTA");
    lote_ = false;
    // One item with both a note and lot control is enough to set the flag. This pass leaves the
    // query at its end, and Itens rewinds it.
    for (; !itens.Eof(); itens.Next())
      if (!itens.FieldByName("OBSERVACAO").IsNull() && Campo(itens, "UTILIZA_LOTE_VALIDADE") == "S") lote_ = true;
    // The foreign client has no form of its own in this family.
    documento_ = DocumentoCliente(n_.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n_.Texto("CGC_CLIENTE"));
    Cabecalho(1);
    if (f_ != Forma::Grumeda) Titulos();
    Itens(itens);
    Inferior();
  }

 private:
  int Primeira() const { return f_ == Forma::Pastrilo ? 22 : f_ == Forma::Vorsina ? 21 : 18; }
  int Capacidade() const { return f_ == Forma::Pastrilo ? 13 : f_ == Forma::Vorsina ? 8 : 19; }
  // Left column of the product notes and the body notes.
  int ColunaNota() const { return f_ == Forma::Grumeda ? 5 : 7; }

  // Pastrilo prints names and addresses with their accents; the other two forms get them stripped.
  // Codes, dates and numbers go through n_.Texto directly.
  std::string Texto(const char* c) const {
    const std::string t = n_.Texto(c);
    return f_ == Forma::Pastrilo ? t : RemoveAcentosSimbolos(t);
  }
  // In this Delphi-style mask "nn" is the minutes; "mm" would be read as the month.
  std::string Hora() const { return db::FormatDateTime("hh:nn:ss", db::NowLocal()); }

  // The registration as the database formats it for the client's kind and state.
  std::string Inscricao() {
    // Runs a query on each call, so Grumeda, whose whole header repeats, asks again on every page.
    // A null answer prints as blank.
    const db::Value v = n_.nota.GetDatabase()->Session().QueryValue(
        Select(f_) + "TALVO.FORMATA_RG_INSCRICAO(:inscricao, :tipo_pessoa, :uf) INSCRICAO_ESTADUAL_CLIENTE FROM DUAL",
        {{"inscricao", n_.Texto("INSCRICAO_ESTADUAL_CLIENTE")},
         {"tipo_pessoa", n_.Texto("TIPO_PESSOA")},
         {"uf", n_.Texto("UF_CLIENTE")}});
    return v.IsNull() ? std::string() : v.AsString();
  }

  // Called by Compoe for page 1 and by the page change for the later ones. The page number matters
  // only to Pastrilo and Vorsina.
  void Cabecalho(int pagina) {
    const std::string codigo = n_.Texto("CODIGO_NATUREZA_OPERACAO");
    const std::string descricao = n_.Texto("DESCRICAO_NATUREZA_OPERACAO");
    if (f_ == Forma::Grumeda) {
      // The whole header on every page, with the time it was started.
      rd_.Imp(8, 2, RemoveAcentosSimbolos(Copia(descricao, 1, 25)));
      rd_.Imp(8, 30, codigo);
      rd_.Imp(11, 2, Texto("NOME_CLIENTE"));
      rd_.Imp(11, 62, documento_);
      rd_.Imp(11, 85, n_.Data("DATA_EMISSAO"));
      rd_.Imp(13, 2, Texto("ENDERECO_CLIENTE"));
      rd_.Imp(13, 53, Texto("BAIRRO_CLIENTE"));
      rd_.Imp(13, 71, n_.Texto("CEP_CLIENTE"));
      rd_.Imp(13, 85, n_.Data("DATA_SAIDA"));
      rd_.Imp(15, 2, Texto("CIDADE_CLIENTE"));
      rd_.Imp(15, 39, n_.Texto("FONE_CLIENTE"));
      rd_.Imp(15, 58, n_.Texto("UF_CLIENTE"));
      rd_.Imp(15, 63, Inscricao());
      rd_.Imp(15, 86, Hora());
      return;
    }
    // Vorsina's form is Pastrilo's one line higher, its dates a column left.
    const int d = f_ == Forma::Vorsina ? -1 : 0;
    const int cData = f_ == Forma::Vorsina ? 85 : 86;
    rd_.Imp(2 + d, 63, "XX");
    // The first page shows the operation's description alone. Later pages add the invoice number,
    // padded to six digits (1234 as 001234), and put the code before the description, so the cut
    // at 25 characters then takes in code and dash too.
    if (pagina == 1) {
      rd_.Imp(7 + d, 1, f_ == Forma::Vorsina ? RemoveAcentosSimbolos(Copia(descricao, 1, 25)) : Copia(descricao, 1, 25));
    } else {
      rd_.Imp(2 + d, 86, db::FormatFloat("000000", numero_));
      rd_.Imp(7 + d, 1, Copia(codigo + "-" + descricao, 1, 25));
    }
    rd_.Imp(7 + d, 33, codigo);
    rd_.Imp(10 + d, 2, Texto("NOME_CLIENTE"));
    rd_.Imp(10 + d, 63, documento_);
    rd_.Imp(10 + d, cData, n_.Data("DATA_EMISSAO"));
    rd_.Imp(12 + d, 2, Texto("ENDERECO_CLIENTE"));
    rd_.Imp(12 + d, 48, Texto("BAIRRO_CLIENTE"));
    rd_.Imp(12 + d, 73, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(12 + d, cData, n_.Data("DATA_SAIDA"));
    rd_.Imp(14 + d, 2, Texto("CIDADE_CLIENTE"));
    rd_.Imp(14 + d, 45, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(14 + d, 59, n_.Texto("UF_CLIENTE"));
    // The registration and Vorsina's time appear on the first page only.
    if (pagina == 1) {
      rd_.Imp(14 + d, 63, Inscricao());
      if (f_ == Forma::Vorsina) rd_.Imp(13, 85, Hora());
    }
  }

  // Four slots; the numbers as the write-back leaves them.
  void Titulos() {
    db::Query& t = Abre(titulos_, n_.nota, SqlTitulos(f_), "SEQUENCIAL_NOTA_SAIDA");
    const int d = f_ == Forma::Vorsina ? -1 : 0;
    // Filled down the left pair first, then down the right. A fifth title is not printed.
    const struct {
      int linha, numero, vencimento, valor;
    } slots[] = {{17, 2, 17, 31}, {18, 2, 17, 31}, {17, 50, 65, 78}, {18, 50, 65, 78}};
    for (const auto& s : slots) {
      if (t.Eof()) break;
      std::string numero = Campo(t, "NUMERO_TITULO");
      // A number drawn in this run is not yet stored, so the title still has its old one. What
      // stands before the first dash is replaced and the rest kept: "555-2" on invoice 1234 prints
      // as "1234-2", and "555" as "1234".
      if (numerada_) {
        const auto traco = numero.find('-');
        numero = db::FormatFloat("0", numero_) + (traco == std::string::npos ? std::string() : numero.substr(traco));
      }
      const db::Field& vence = t.FieldByName("DATA_VENCIMENTO");
      rd_.Imp(s.linha + d, s.numero, numero);
      rd_.Imp(s.linha + d, s.vencimento, vence.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", vence.AsDateTime()));
      rd_.Imp(s.linha + d, s.valor, RetRec(Mascara(kMoeda, Numero(t, "VALOR")), 15));
      t.Next();
    }
  }

  // The number at the foot of a page that continues: its last six digits.
  std::string NumeroRodape() const {
    // 1234567 gives "234567". A shorter number stays as it is, without the leading zeros the
    // header adds.
    const std::string inteiro = db::FormatFloat("0", numero_);
    return inteiro.size() > 6 ? inteiro.substr(inteiro.size() - 6) : inteiro;
  }

  // Covers the footer boxes of a page that continues, so that totals and carrier show on the last
  // page only. The positions follow those of Inferior and GrumedaInferior; a box moved there has
  // to move here as well.
  void PreencheAsteriscos() {
    if (f_ == Forma::Grumeda) {
      const struct {
        int l, c, n;
      } cels[] = {{43, 2, 10}, {43, 19, 10}, {43, 72, 19}, {46, 2, 40}, {46, 56, 1},  {46, 59, 10},
                  {46, 76, 12}, {48, 2, 40}, {48, 50, 21}, {48, 73, 2},  {48, 76, 13}, {50, 2, 7},
                  {50, 12, 7},  {50, 70, 10}, {50, 85, 10}};
      for (const auto& c : cels) rd_.Imp(c.l, c.c, Asteriscos(c.n));
      return;
    }
    const int d = f_ == Forma::Vorsina ? -1 : 0;
    // The comma puts both prints under the one condition.
    if (f_ == Forma::Vorsina) rd_.Imp(35, 82, Asteriscos(5)), rd_.Imp(37, 82, Asteriscos(5));
    for (int l : {42, 44})
      for (int c : {8, 24, 50, 70, 82}) rd_.Imp(l + d, c, Asteriscos(6));
    const struct {
      int l, c, n;
    } cels[] = {{47, 4, 16}, {47, 58, 3}, {47, 60, 8}, {47, 75, 3},  {49, 4, 16}, {49, 48, 16},
                {49, 71, 3}, {49, 75, 9}, {51, 10, 3}, {51, 20, 5}, {51, 72, 7}, {51, 85, 7}};
    for (const auto& c : cels) rd_.Imp(c.l + d, c.c, Asteriscos(c.n));
    rd_.Imp(f_ == Forma::Vorsina ? 62 : 63, 5, NumeroRodape());
  }

  // Prints the items through PaginasContinuadas, which hands out the lines and calls back at a
  // page change to close the old page and head the new one. It also builds the product and service
  // sums for the footer.
  void Itens(db::Query& itens) {
    impressao::Continuacao c;
    c.primeiraLinha = Primeira(), c.capacidade = Capacidade();
    c.primeiraLinhaSeguinte = Primeira(), c.capacidadeSeguinte = Capacidade();
    // The callback needs the object that is itself built from `c`. It therefore captures this
    // pointer by reference, and the pointer is set right after construction, before any line is
    // asked for.
    impressao::PaginasContinuadas* p = nullptr;
    // Where the next item line would have gone.
    c.aTransportar = [this, &p](int, double total) {
      rd_.Imp(p->LinhaSeguinte(), 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [this](int) { PreencheAsteriscos(); };
    c.cabecalho = [this](int pagina) {
      Cabecalho(pagina);
      // The service area of a later page starts one line lower, at 34, so a page change has to
      // reset the counter here.
      servico_ = 34;
    };
    // With nothing carried the line stays blank.
    c.deTransporte = [this](int, int linha, double total) {
      if (total > 0)
        rd_.Imp(linha, f_ == Forma::Grumeda ? 28 : 1, "DE TRANSPORTE ..... " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    p = &paginas;
    servico_ = 33;
    produtos_ = servicos_ = 0;
    const int cDescricao = f_ == Forma::Grumeda ? 14 : 7;
    const int largura = f_ == Forma::Grumeda ? 40 : 36;
    // Rewinds the query after the lot scan in Compoe.
    for (itens.First(); !itens.Eof(); itens.Next()) {
      const double valor = Numero(itens, "VALOR_TOTAL");
      const std::string tipo = Campo(itens, "TIPO");
      // Only Vorsina tells products from services; on the other forms every item is a product
      // line, whatever its TIPO.
      const bool produto = f_ != Forma::Vorsina || tipo == "P";
      if (produto) {
        // The line is taken before the value is added. If it opens a new page, the carried total
        // leaves this item out: with 100.00 so far and an item of 50.00, the old page carries
        // 100.00 and the running total becomes 150.00 on the new one.
        const int linha = paginas.ProximaLinha();
        paginas.Soma(valor);
        LinhaDoItem(itens, linha);
        const auto pecas = Pecas(JuntaLinhas(RemoveAcentosSimbolos(Campo(itens, "DESCRICAO"))), largura, 5);
        // The first piece shares the line of the item's figures and each further piece takes a
        // line of its own. A page change between pieces carries a total that already includes the
        // item, since its figures are on the page being closed.
        for (size_t i = 0; i < pecas.size(); ++i) rd_.Imp(i == 0 ? linha : paginas.ProximaLinha(), cDescricao, pecas[i]);
        produtos_ += valor;
      } else {
        // Carried from the page the service prints on.
        if (tipo == "S") {
          // Printed before its value is added, for the same reason as with products: a page change
          // inside Servico must not carry a service still to be printed.
          Servico(paginas, JuntaLinhas(Campo(itens, "DESCRICAO")));
          servicos_ += valor;
        }
        paginas.Soma(valor);
      }
      if (itens.FieldByName("OBSERVACAO").IsNull()) continue;
      // The product's note under its lines, never on the description's line.
      std::string nota = Campo(itens, "OBSERVACAO");
      if (f_ != Forma::Pastrilo) nota = RemoveAcentosSimbolos(nota);
      // Characters 1 to 55, then up to 100 more: a note of 120 gives pieces of 55 and 65, and
      // anything past character 155 is dropped. The condensed type makes room for the longer
      // second piece.
      std::vector<std::string> pecas{Copia(nota, 1, 55)};
      if (Comprimento(nota) > 55) pecas.push_back(Copia(nota, 56, 100));
      for (const auto& peca : pecas) {
        if (produto) {
          rd_.ImpF(paginas.ProximaLinha(), ColunaNota(), peca, {print::comp17});
        } else {
          // A service's note uses the service area and its own counter, so the room is checked for
          // each piece before the counter moves.
          ServicoCabe(paginas, 1);
          rd_.ImpF(servico_++, 7, peca, {print::comp17});
        }
      }
    }
  }

  // Vorsina's service area, lines 33 (34 on a later page) to 37: a
  // description that does not fit starts the next page.
  void ServicoCabe(impressao::PaginasContinuadas& paginas, int linhas) {
    // With the counter at 35, three lines end on 37 and fit; at 36 they would end on 38 and the
    // page changes. The header callback then sets the counter to 34, so callers must read servico_
    // only after this check.
    if (servico_ + linhas - 1 > 37) paginas.Continua();
  }
  // Up to 68 characters take one line. Anything longer reserves and uses three, so that it never
  // splits across pages, even if the third stays blank.
  void Servico(impressao::PaginasContinuadas& paginas, const std::string& descricao) {
    if (Comprimento(descricao) <= 68) {
      ServicoCabe(paginas, 1);
      rd_.Imp(servico_++, 2, descricao);
      return;
    }
    // Cleaned before cutting, so the positions count on the text that prints. 150 characters give
    // 68, 68 and 14; the last piece takes up to 200.
    const std::string d = RemoveAcentosSimbolos(descricao);
    ServicoCabe(paginas, 3);
    rd_.Imp(servico_++, 2, Copia(d, 1, 68));
    rd_.Imp(servico_++, 2, Copia(d, 69, 68));
    rd_.Imp(servico_++, 2, Copia(d, 137, 200));
  }

  // Prints the item's figures on the line Itens took for it; the description is printed by the
  // caller. Grumeda's form has only quantity, unit price and total.
  void LinhaDoItem(db::Query& itens, int linha) {
    if (f_ == Forma::Grumeda) {
      rd_.Imp(linha, 57, RetRec(Mascara("00#.###", Numero(itens, "QUANTIDADE")), 7));
      rd_.Imp(linha, 69, RetRec(Mascara("###,##0.0000", Numero(itens, "VALOR_UNITARIO")), 8));
      rd_.Imp(linha, 81, RetRec(Mascara(kMoeda, Numero(itens, "VALOR_TOTAL")), 10));
      return;
    }
    // The test keeps the column blank for an item without a product, where Numero would give zero.
    if (!itens.FieldByName("CODIGO_PRODUTO").IsNull())
      rd_.Imp(linha, 1, RetRec(Mascara("#####", Numero(itens, "CODIGO_PRODUTO")), 5));
    rd_.Imp(linha, 48, Campo(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(linha, 52, Copia(Campo(itens, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    // Over the unit's last two columns, as the form's program writes it.
    rd_.Imp(linha, 53, RetRec(Mascara("00#.###", Numero(itens, "QUANTIDADE")), 7));
    rd_.Imp(linha, 65, RetRec(Mascara("###,##0.0000", Numero(itens, "VALOR_UNITARIO")), 8));
    rd_.Imp(linha, 79, RetRec(Mascara(kMoeda, Numero(itens, "VALOR_TOTAL")), 10));
    rd_.Imp(linha, 94, Mascara("#0", Numero(itens, "ICMS")));
  }

  // Runs once, after the last item, and prints the body notes, taxes, totals and carrier in the
  // boxes that earlier pages filled with asterisks.
  void Inferior() {
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    const int lCorpo = f_ == Forma::Pastrilo ? 36 : f_ == Forma::Vorsina ? 29 : 38;
    int linha = lCorpo;
    // At most four pieces of 90 characters, starting below the item area.
    for (const auto& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 90, 4))
      rd_.Imp(linha++, ColunaNota(), f_ == Forma::Pastrilo ? p : RemoveAcentosSimbolos(p));
    if (f_ == Forma::Grumeda) {
      GrumedaInferior();
      return;
    }
    const int d = f_ == Forma::Vorsina ? -1 : 0;
    if (f_ == Forma::Vorsina) {
      // The ISS comes from the invoice query, while the services total is the sum Itens built.
      rd_.Imp(36, 82, moeda("VALOR_ISS"));
      rd_.Imp(38, 82, Mascara(kMoeda, servicos_));
    }
    rd_.Imp(42 + d, 8, moeda("BASE_ICMS"));
    rd_.Imp(42 + d, 24, moeda("IMPOSTO_ICMS"));
    rd_.Imp(42 + d, 50, "0,00");
    rd_.Imp(42 + d, 70, "0,00");
    // Vorsina shows the sum of its "P" items, as services have their own box; Pastrilo shows the
    // invoice's stored total.
    rd_.Imp(42 + d, 82, f_ == Forma::Vorsina ? Mascara(kMoeda, produtos_) : moeda("TOTAL_PRODUTOS"));
    rd_.Imp(44 + d, 8, moeda("FRETE"));
    rd_.Imp(44 + d, 24, "0,00");
    rd_.Imp(44 + d, 50, moeda("DESPESAS_ACESSORIAS"));
    rd_.Imp(44 + d, 70, moeda("VALOR_TOTAL_IPI"));
    rd_.Imp(44 + d, 82, f_ == Forma::Vorsina ? moeda("TOTAL_PRODUTOS") : moeda("VALOR_TOTAL"));
    rd_.Imp(47 + d, 4, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(47 + d, 58, n_.Texto("TIPO_FRETE"));
    rd_.Imp(47 + d, 60, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(47 + d, 75, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(49 + d, 4, Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(49 + d, 48, Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(49 + d, 71, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(49 + d, 75, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(51 + d, 10, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(51 + d, 20, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(51 + d, 72, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    rd_.Imp(51 + d, 85, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
    if (f_ == Forma::Vorsina) {
      Retencao();
      return;
    }
    if (lote_) {
      // The declaration's seven pieces, each later one led by a blank.
      const auto pecas = Pecas(kDeclaracao, 60, 7);
      for (size_t i = 0; i < pecas.size(); ++i)
        rd_.ImpF(54 + static_cast<int>(i), 2, (i == 0 ? "" : " ") + pecas[i], {print::comp17});
    } else if (!n_.Nulo("OBSERVACOES_ADICIONAIS")) {
      const std::string t = JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS"));
      // Up to 42 characters fit on one line in the normal type; longer notes go in up to four
      // pieces in a smaller one.
      if (Comprimento(t) <= 42) rd_.Imp(54, 1, t);
      else {
        linha = 54;
        for (const auto& p : Pecas(t, 42, 4)) rd_.ImpF(linha++, 1, p, {print::comp12});
      }
    }
  }

  // Vorsina's last block. Without withheld taxes not even the heading prints; otherwise each
  // description and rate takes one line from 54 down.
  void Retencao() {
    db::Query& r = Abre(retencao_, n_.nota, kSqlRetencao, "SEQUENCIAL_NOTA");
    if (r.Eof()) return;
    rd_.Imp(53, 2, "RETENCAO CONFORME LEI 10833/2003");
    for (int linha = 54; !r.Eof(); r.Next(), ++linha) {
      rd_.Imp(linha, 2, Campo(r, "DESCRICAO"));
      rd_.Imp(linha, 14, Mascara("##0.00", Numero(r, "ALIQUOTA")) + "%");
      rd_.Imp(linha, 22, RetRec(Mascara(kMoeda, Numero(r, "IMPOSTO_DEBITADO")), 10));
    }
  }

  // Grumeda's counterpart to the rest of Inferior, with its own positions. Base and tax come from
  // the type 11 row instead of the invoice's ICMS fields, and print as zero when there is no such
  // row.
  void GrumedaInferior() {
    db::Query& t = Abre(tributacao11_, n_.nota, kSqlTributacao11, "sequencial_nota_saida");
    const double base = t.Eof() ? 0 : Numero(t, "BASE_CALCULO");
    const double imposto = t.Eof() ? 0 : Numero(t, "IMPOSTO_DEBITADO");
    rd_.Imp(43, 6, Mascara(kMoeda, base));
    rd_.Imp(43, 21, Mascara(kMoeda, imposto));
    rd_.Imp(43, 75, Mascara(kMoeda, n_.Valor("VALOR_TOTAL")));
    rd_.Imp(46, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(46, 56, n_.Texto("TIPO_FRETE"));
    rd_.Imp(46, 59, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(46, 77, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(48, 2, Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(48, 50, Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(48, 73, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(48, 77, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(50, 6, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(50, 15, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(50, 71, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    rd_.Imp(50, 86, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
    // A lot-controlled item leaves the additional notes off, as in Inferior, but this form prints
    // no declaration in their place.
    if (lote_ || n_.Nulo("OBSERVACOES_ADICIONAIS")) return;
    const std::string a = JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS"));
    if (Comprimento(a) <= 41) {
      rd_.Imp(52, 2, RemoveAcentosSimbolos(a));
      return;
    }
    int linha = 52;
    for (const auto& p : Pecas(a, 42, 4)) rd_.ImpF(linha++, 2, RemoveAcentosSimbolos(p), {print::comp12});
  }

  Forma f_;
  NotaAvulsa& n_;
  print::ImpressoraMatricial& rd_;
  // Zero when the invoice prints without form control.
  double numero_;
  bool numerada_;
  // Set by Compoe before anything prints.
  bool lote_ = false;
  std::string documento_;
  // Next free line of Vorsina's service area; ServicoCabe must check it before each use.
  int servico_ = 33;
  // Sums for Vorsina's footer, complete only once Itens has returned.
  double produtos_ = 0, servicos_ = 0;
  // One pointer for each statement, because Abre sets the text only once.
  std::unique_ptr<db::Query> itens_, titulos_, retencao_, tributacao11_;
};

// Common run of the three forms: sets up numbering and page, opens the selection and gives Executa
// a function that composes one invoice and returns the update to store for it.
void Imprime(void* /*dono*/, void* impressora, Forma f) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  // Pastrilo numbers only under form control; its plants always.
  bool numera = true;
  if (f == Forma::Pastrilo) {
    // A missing setting counts as no form control.
    const db::Value controle = LeConfiguracao("controla_formulario");
    numera = !controle.IsNull() && controle.AsFloat() == 1;
  }
  impressao::Numeracao numeracao(banco, f == Forma::Pastrilo ? kMarca : "");
  numeracao.saltaSeisZeros = true;
  impressao::Execucao e;
  e.pagina = impressao::Pagina{66, 166, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp};
  e.setup = true;
  // Only a pointer is handed over, so `numeracao` has to live until Executa returns. Without it
  // the run draws no number.
  if (numera) e.numeracao = &numeracao;
  db::Query q(&banco);
  q.SQL().SetText(SqlNota(f));
  q.Open();
  nota_avulsa::Consultas consultas;
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    NotaAvulsa n(rd, q, consultas);
    const bool reimpressao = n.Reimpressao();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    // A reprint keeps the number it has; drawing again would use up another one.
    const bool sorteia = numera && !reimpressao;
    // Three cases: a new number for a first print, the stored one for a reprint, and 0 when
    // numbers are not controlled.
    const double numero = sorteia ? numeracao.Proximo(empresa) : numera ? n.Numero() : 0;
    // The last argument makes the titles print under the new number before it is stored.
    Composicao(f, n, numero, sorteia).Compoe();
    // An empty function: a reprint has nothing to write back.
    if (reimpressao) return {};
    if (!sorteia)
      return [chave](db::Connection& c) {
        c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                      {{"chave", chave}});
      };
    // The invoice records the client's state with its number.
    const std::string uf = n.Texto("UF_CLIENTE");
    // Everything is captured by value for the same reason. Both writes use the connection passed
    // in, so they belong to the same unit of work.
    return [chave, numero, empresa, uf](db::Connection& c) {
      c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota, UF = :uf WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                    {{"nota", numero}, {"uf", uf}, {"chave", chave}});
      nota_avulsa::GravaNotaImpressa(c, chave, numero, empresa);
    };
  });
  q.Close();
}

}  // namespace

void ImprimeNotaAvulsaPastrilo(void* dono, void* impressora) {
  // The company of the selection chooses the form: 3 goes to Vorsina's and 7 to Grumeda's.
  impressao::DespachaIrma(impressao::EmpresaDaSelecao(DataModule_Library->Database1),
                          {{3, [&] { ImprimeNotaAvulsaVorsina(dono, impressora); }},
                           {7, [&] { ImprimeNotaAvulsaGrumeda(dono, impressora); }}});
  Imprime(dono, impressora, Forma::Pastrilo);
}
// Called directly, this and the next routine print their form without looking at the selection's
// company.
void ImprimeNotaAvulsaVorsina(void* dono, void* impressora) { Imprime(dono, impressora, Forma::Vorsina); }
void ImprimeNotaAvulsaGrumeda(void* dono, void* impressora) { Imprime(dono, impressora, Forma::Grumeda); }

// Registers Pastrilo's routine alone; the sister forms are reached through its choice by company.
// The text is the key the layout is registered under, so renaming the function must not change it
// unnoticed.
void RegistraLayoutsNotaAvulsaPastrilo() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaPastrilo", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaPastrilo));
}
