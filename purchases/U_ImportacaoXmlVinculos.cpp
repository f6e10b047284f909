// What an imported invoice is tied to besides its orders: occurrence reports of goods returns,
// cattle purchase orders, the expense contract and its instalment, and the documents a CT-e names.
#include <cmath>
#include <string>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"
#include "purchases/U_VinculosNotaEntrada.h"

namespace compras {

namespace {

// Caption of the message Recusa shows; Aviso opens its dialog without it.
constexpr const char* kTituloInformacao = ".:: Informação ::.";

// A null reads as 0 here and as an empty string in Txt, so callers cannot tell a null column from
// a stored zero or blank.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Txt(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// A day typed as dd/mm/yyyy; 0 when empty or not a date (an empty due date comes before any entry).
double Dia(const std::string& texto) {
  // Blank text is answered before the conversion, so only text that has content and still fails to
  // convert takes the exception path; both end as 0.
  if (Apara(texto).empty()) return 0;
  try {
    // The time of day is cut off so that two values compare by calendar day: 45000.75 becomes
    // 45000.
    return std::floor(db::StrToDateTime(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

// Turns a lookup result into the text of a box. Text passes unchanged, a number is written without
// decimals or grouping (1234 gives "1234"), and null gives an empty box.
std::string TextoNumero(const db::Value& v) {
  if (v.IsNull()) return {};
  if (v.IsText()) return v.AsString();
  return db::FormatFloat("0", v.AsFloat());
}

// The value of a lookup's result column, null on cancel.
db::Value Pesquisa(const std::string& sql, int campoPadrao, const db::Params& p) {
  // The SQL's named parameters travel in p. Callers must test the result with IsNull before using
  // it, since a cancelled lookup comes back as null.
  return PesquisaGlobal5(&LibraryApplication()).Open(sql, 1, campoPadrao, 1, pgWordSearch, "", p);
}

// The contract boxes named by the contract's checks.
void LimpaContrato(ImportacaoXml& m) {
  m.edtContrato.clear();
  m.txtContrato.clear();
  m.edtParcela.clear();
  m.txtValor.clear();
  m.edtDataVencimento.clear();
}

// Only shows the message. A caller that must stop the operation calls ui::Abort itself right
// after, unlike with Recusa.
void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

// Shows the message and aborts, so the checks written after a call to it run only when that call
// was not made.
void Recusa(const std::string& texto) {
  Informacao(texto, kTituloInformacao);
  ui::Abort();
}

// The company's reports not yet tied to an invoice of the issuer's client or of a branch of it.
constexpr const char* kBoletins =
    "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\","
    "       CASE WHEN NVL(B.GERA_RECEPCAO_FISICA, 0) = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\","
    "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\""
    "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE"
    " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :EMPRESA"
    "   AND (B.CODIGO_CLIENTE = :CLIENTE OR C.CGC_MATRIZ = :CGC)"
    " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV";

// The chosen report with its items and the sale invoice of its order (first item first).
constexpr const char* kBoletimItens =
    "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, I.SEQUENCIAL_PRODUTO, B.DATA, B.SEQUENCIAL_PEDIDO,"
    "       CASE WHEN NVL(B.GERA_RECEPCAO_FISICA, 0) = 1 THEN 'Sim' ELSE 'Não' END DESC_RECEPCAO_FISICA,"
    "       NS.NOTA_SAIDA NF,"
    "       CASE WHEN B.OPERACAO = 'I' THEN 'Integral' WHEN B.OPERACAO = 'P' THEN 'Parcial' END TIPO_DEVOLUCAO"
    "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
    "  JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
    "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
    " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NVL(B.OPERACAO, ' ') <> 'R'"
    " ORDER BY I.ID_BOLETIM_OCORRENCIA_DEV_ITEM";

// Cattle orders with a value, their property and the property's rancher; newest first.
#define ORDENS_GADO                                                                                          \
  "  FROM TALVO_PEC.ORDEM_COMPRA_GADO O"                                                                     \
  "  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"           \
  "  LEFT JOIN TALVO_PEC.PECUARISTA P ON P.ID_ENTIDADE = PR.ID_ENTIDADE"                                     \
  "  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE"

// The joins are outer, so an order without a property or rancher is still listed, with those
// columns blank. The value is formatted to text here for display only.
constexpr const char* kOrdensGado =
    "SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO \"Número\","
    "       TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G999D90') \"Valor\", P.ID_PECUARISTA \"Código\","
    "       E.NOME \"Pecuarista\", PR.DESCRICAO \"Propriedade\"" ORDENS_GADO
    " WHERE NVL(O.VALOR_TOTAL, 0) > 0"
    " ORDER BY O.DATA_EMISSAO DESC";

// Reads one order by its number with the same joins as the list. AdicionaOrdemAnimais takes the
// columns by position, so their order here must match its indexes 0 to 3.
constexpr const char* kOrdemGado =
    "SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO, E.NOME, PR.DESCRICAO, O.VALOR_TOTAL" ORDENS_GADO
    " WHERE O.ID_ORDEM_COMPRA_GADO = :ORDEM";

#undef ORDENS_GADO

}  // namespace

// --- occurrence reports ------------------------------------------------------------------------------

void ImportacaoXml::AdicionaBoletim() {
  db::Connection& c = Base().Session();
  {
    // Several clients may share the entity; the ordering makes the lowest CODIGO_CLIENTE the one
    // used, because only the first row is read.
    auto st = c.Prepare("SELECT /*PRG #1754*/ CODIGO_CLIENTE, CGC FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = :ENTIDADE"
                        " ORDER BY CODIGO_CLIENTE");
    st.BindAll({{"ENTIDADE", IdEntidade}});
    if (!st.Step()) {
      // The fields are emptied before the abort so that the client of an earlier search does not
      // stay behind as if it belonged to this issuer.
      ClienteBOCodigo = 0;
      ClienteBOCnpj.clear();
      Aviso("Cliente não encontrado! ");
      ui::Abort();
    }
    ClienteBOCodigo = Num(st.Column(0));
    ClienteBOCnpj = Txt(st.Column(1));
  }
  // The client's code and its CGC are both passed: a report qualifies when it names this very
  // client or a client whose CGC_MATRIZ equals that CGC. A cancelled lookup leaves RxMemoryBO as
  // it was.
  const db::Value escolhido = Pesquisa(
      kBoletins, 1,
      {{"EMPRESA", CodigoEmpresa}, {"CLIENTE", ClienteBOCodigo}, {"CGC", db::Value(ClienteBOCnpj)}});
  if (escolhido.IsNull()) return;
  auto st = c.Prepare(kBoletimItens);
  st.BindAll({{"BOLETIM", escolhido}});
  // The items are inner-joined, so a report without items yields no row and ends here. Otherwise
  // just the first row is used: a report with three items adds one line to the grid, not three.
  if (!st.Step()) {
    Aviso("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
    ui::Abort();
  }
  db::MemTable& t = RxMemoryBO;
  // The row is appended only after the query has delivered, so a failed search leaves no
  // half-filled record in the table.
  t.Append();
  t.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(st.Column(0));
  t.FieldByName("DATA").SetValue(st.Column(2));
  // Columns are read by their position in kBoletimItens; position 1, the product, is not shown in
  // this table and is skipped.
  t.FieldByName("SEQUENCIAL_PEDIDO").SetValue(st.Column(3));
  PoeTexto(t.FieldByName("DESC_RECEPCAO_FISICA"), Txt(st.Column(4)));
  t.FieldByName("NF").SetValue(st.Column(5));
  PoeTexto(t.FieldByName("TIPO_DEVOLUCAO"), Txt(st.Column(6)));
  t.Post();
}

// Deletes the current row of the in-memory table, and only on an explicit yes. No database record
// is touched.
void ImportacaoXml::ExcluiBoletim() {
  if (ui::MessageDlg("Confirma exclusão do registro selecionado?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
    RxMemoryBO.Delete();
}

bool ImportacaoXml::boletimPedidoCartao(double notaEntrada) {
  return BoletimPedidoCartao(Base().Session(), notaEntrada);
}

void ImportacaoXml::AjustaRegraFinanceiraBoletim(double notaEntrada) {
  // Without the financial rule on the screen there is nothing to adjust, and the invoice is not
  // updated either.
  if (!GRB_RegraFinanceira_Visible) return;
  // The box is unlocked first, so a lock left by an earlier call does not outlive it when this
  // invoice's report does not call for one.
  cxDB_RegraFinanceira_Enabled = true;
  if (!boletimPedidoCartao(notaEntrada)) return;
  Base().Session().ExecuteWith(
      "UPDATE /*PRG #1754*/ TALVO_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R'"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
      {{"NOTA", notaEntrada}});
  // The screen follows the row just updated: it shows the same 'R' and is locked so the clerk
  // cannot choose another rule. If the update throws, the box stays editable.
  cxDB_RegraFinanceira = "R";
  cxDB_RegraFinanceira_Enabled = false;
}

// --- cattle orders -------------------------------------------------------------------------------------

void ImportacaoXml::AdicionaOrdemAnimais() {
  const db::Value escolhida = Pesquisa(kOrdensGado, 4, {});
  if (escolhida.IsNull()) return;
  // The lookup gives back only the order's number, so the order is read again; this also brings
  // VALOR_TOTAL as a number instead of the list's formatted text.
  auto st = Base().Session().Prepare(kOrdemGado);
  st.BindAll({{"ORDEM", escolhida}});
  // An order that no longer exists when it is read again adds nothing, without a message.
  if (!st.Step()) return;
  db::MemTable& t = RxMemoryOcAnimais;
  t.Append();
  t.FieldByName("ID_ORDEM_COMPRA_GADO").SetValue(st.Column(0));
  PoeTexto(t.FieldByName("PECUARISTA"), Txt(st.Column(1)));
  PoeTexto(t.FieldByName("PROPRIEDADE"), Txt(st.Column(2)));
  t.FieldByName("VALOR_TOTAL").SetValue(st.Column(3));
  t.Post();
}

void ImportacaoXml::ExcluiOrdemAnimais() {
  if (ui::MessageDlg("Confirma exclusão do registro selecionado?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
    RxMemoryOcAnimais.Delete();
}

// --- expense contract and its instalment ------------------------------------------------------------------

void ImportacaoXml::PesquisaContrato() {
  // Set before the checks, so the focus target is already the contract box when one of them
  // aborts.
  FocoVinculos = "edtContrato";
  if (codFornec <= 0) {
    LimpaContrato(*this);
    Aviso("É necessário informar o fornecedor!");
    ui::Abort();
  }
  // No invoice exists yet: an instalment counts as taken once any other invoice names it.
  const db::Value escolhido =
      Pesquisa(SqlContratosFornecedor(), 1, {{"FORNECEDOR", codFornec}, {"NOTA", db::Value()}});
  if (escolhido.IsNull()) return;
  // Assigning the box from code does not stand in for leaving it, so the exit handler is called
  // explicitly and a picked contract takes the same path as a typed one.
  edtContrato = TextoNumero(escolhido);
  edtContratoExit();
}

void ImportacaoXml::edtContratoExit() {
  // Zero is the fallback, so an empty box counts as no contract: the related boxes are cleared and
  // the handler ends without a warning or a supplier check.
  const double contrato = TextoParaValor(edtContrato, 0);
  if (contrato <= 0) {
    LimpaContrato(*this);
    return;
  }
  if (codFornec <= 0) {
    LimpaContrato(*this);
    Aviso("É necessário informar o fornecedor!");
    ui::Abort();
  }
  // A contract typed by hand may be any supplier's: only its pending value is asked.
  txtContrato = Txt(Base().Session().QueryValue(SqlDescricaoContrato(),
                                                {{"CONTRATO", contrato}, {"NOTA", db::Value()}}));
  // With the contract accepted, the focus target moves on to its instalment.
  FocoVinculos = "edtParcela";
}

void ImportacaoXml::PesquisaParcela() {
  FocoVinculos = "edtParcela";
  const double contrato = TextoParaValor(edtContrato, 0);
  if (contrato <= 0) {
    // The title key is reset before the abort so that an instalment chosen for a previous contract
    // is not kept when there is no contract.
    SeqTituloPagar = 0;
    Aviso("É necessário informar o contrato antes de pesquisar a parcela!");
    ui::Abort();
  }
  const db::Value escolhida =
      Pesquisa(SqlParcelasContrato(), 1, {{"CONTRATO", contrato}, {"NOTA", db::Value()}});
  if (escolhida.IsNull()) return;
  SeqTituloPagar = Num(escolhida);
  // The lookup returns the title's key, while the box and edtParcelaExit work with its number, so
  // the number is fetched by that key.
  NumeroTitulo = Txt(Base().Session().QueryValue(
      "SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO",
      {{"TITULO", escolhida}}));
  edtParcela = NumeroTitulo;
  // The exit handler looks the number up again within the contract and fills the due date and
  // amount, which are not read here.
  edtParcelaExit();
}

void ImportacaoXml::edtParcelaExit() {
  // An emptied box is a valid state: the number and amount are dropped and no contract is
  // demanded.
  if (Apara(edtParcela).empty()) {
    NumeroTitulo.clear();
    txtValor.clear();
    return;
  }
  const double contrato = TextoParaValor(edtContrato, 0);
  if (contrato <= 0) {
    NumeroTitulo.clear();
    txtValor.clear();
    Aviso("É necessário informar o contrato!");
    ui::Abort();
  }
  auto st = Base().Session().Prepare(SqlParcelaContrato());
  // TITULO is bound null, so the contract and the trimmed number are what is supplied to find the
  // instalment.
  st.BindAll({{"TITULO", db::Value()},
              {"CONTRATO", contrato},
              {"NUMERO", db::Value(Apara(edtParcela))},
              {"NOTA", db::Value()}});
  // An instalment the contract does not have, settled or taken leaves the boxes as they were.
  if (!st.Step()) return;
  // The key, the number and the box are all taken from the row found, so the stored spelling of
  // the number replaces the typed one.
  SeqTituloPagar = Num(st.Column(0));
  NumeroTitulo = Txt(st.Column(1));
  edtParcela = NumeroTitulo;
  // A null due date leaves the box empty, which Dia reads as 0 and the date check therefore treats
  // as earlier than any entry date.
  edtDataVencimento = st.Column(2).IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", st.Column(2).AsFloat());
  txtValor = db::FormatFloat(",0.00", Num(st.Column(3)));
  // The invoice screen carries the number into the invoice it opens after the save.
  if (FormulariosNotaEntrada* f = FormulariosNotaEntradaImportacao()) f->NumeroTituloContrato(NumeroTitulo);
}

void ImportacaoXml::edtDataVencimentoExit() {
  if (contrato_despesa != 1) return;
  const double entrada = Dia(edt_Data);
  // Without a valid entry date nothing is compared. With entry on 10/05/2024, a due date of
  // 09/05/2024 or an empty one is rejected, while 10/05/2024 itself passes.
  if (entrada > 0 && Dia(edtDataVencimento) < entrada) {
    FocoVinculos = "edtDataVencimento";
    Aviso("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
          "contrato!");
    ui::Abort();
  }
}

// --- the save's checks -------------------------------------------------------------------------------------

void ImportacaoXml::VerificaVinculosCategoria() {
  // The links are demanded only on a V3 screen with a category chosen. The first missing link
  // stops the run, since Recusa aborts, so the clerk sees one message at a time.
  if (GeracaoTela() != Geracao::V3 || edt_CategoriaEntrada == 0) return;
  if (contrato_despesa == 1) {
    long long contrato = 0;
    // Whole numbers only: an empty box, text such as "abc" or a plain 0 all count as no contract.
    if (!db::TryStrToInt(Apara(edtContrato), contrato) || contrato == 0)
      Recusa("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
             "Obrigatório.");
    const double entrada = Dia(edt_Data);
    // The comparison of edtDataVencimentoExit is repeated at the save, because that handler covers
    // only the moment the due date box is left.
    if (entrada > 0 && Dia(edtDataVencimento) < entrada)
      Recusa("Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da "
             "parcela do título do contrato");
  }
  if (ordem_compra_animais == 1 && RxMemoryOcAnimais.IsEmpty())
    Recusa("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada "
           "é Obrigatório.");
  if (solicita_boletim_ocorrencia == 1 && RxMemoryBO.IsEmpty())
    Recusa("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
           "Obrigatório.");
}

// --- related documents -------------------------------------------------------------------------------------

void ImportacaoXml::gravaDocumentosRelacionados(double notaEntrada) {
  db::Query& cat = q_CategoriaEntrada;
  // Nothing is written unless the category query is open, has a row, carries the
  // RELACIONAR_DOCUMENTOS column and holds 1 in it. The column is tested first because FieldByName
  // follows.
  if (!cat.Active() || cat.IsEmpty() || !cat.FindField("RELACIONAR_DOCUMENTOS")) return;
  if (Num(cat.FieldByName("RELACIONAR_DOCUMENTOS").Value()) != 1) return;
  db::Connection& c = Base().Session();
  db::MemTable& d = RxMemoryDocRelacionados;
  // These two live across the whole loop: whether any access key was found, and whether the last
  // one found was an outgoing invoice. The update after the loop depends on both.
  bool achouChave = false;
  bool ultimaSaida = false;
  for (d.First(); !d.Eof(); d.Next()) {
    // A fresh record per document, so nothing leaks from the previous one. Values no branch sets
    // are inserted as null; a document with no key and another model is stored with just its id
    // and the invoice.
    struct {
      db::Value notaEntrada, notaSaida, chave, produtor, tipo, modelo, numero, serie, emissao;
    } r;
    const double id = ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS");
    const std::string chave = Apara(d.FieldByName("chaveacesso").AsString());
    const std::string mod = Apara(d.FieldByName("Mod").AsString());
    if (!chave.empty()) {
      auto st = c.Prepare("SELECT /*PRG #1754*/ SEQUENCIAL_NOTA, TIPO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL"
                          " WHERE CHAVE_ACESSO = :CHAVE AND CODIGO_EMPRESA = :EMPRESA");
      st.BindAll({{"CHAVE", db::Value(chave)}, {"EMPRESA", CodigoEmpresa}});
      // "I" stands when the query finds nothing; model and key are filled only inside the loop. If
      // several rows match, the last one read decides.
      r.tipo = db::Value("I");
      while (st.Step()) {
        r.modelo = db::Value("NFE");
        r.chave = db::Value(chave);
        // TIPO_DOCUMENTO 1 marks an outgoing invoice and any other value an incoming one. Just one
        // of the two related-invoice columns is filled and the other is set to null, so TIPO
        // always agrees with the filled column.
        const bool saida = Num(st.Column(1)) == 1;
        r.tipo = db::Value(saida ? "S" : "E");
        r.notaSaida = saida ? st.Column(0) : db::Value();
        r.notaEntrada = saida ? db::Value() : st.Column(0);
        achouChave = true;
        ultimaSaida = saida;
      }
    } else if (mod == "1" || mod == "01" || mod == "4" || mod == "04") {
      // Both spellings of the model are accepted: "1" and "01" give NF, "4" and "04" give NFP.
      r.modelo = db::Value(mod == "1" || mod == "01" ? "NF" : "NFP");
      const std::string valor = Apara(d.FieldByName("Valor").AsString());
      const double dia = Dia(d.FieldByName("DataEmissao").AsString());
      // The day becomes a half-open range: 45000 searches from 45000 up to but not including
      // 45001, so an invoice stored with a time of day still matches. Without a valid date both
      // bounds are null and no row matches.
      db::Params p{{"ESPECIE", d.FieldByName("especie").Value()},
                   {"NOTA", d.FieldByName("Nota").Value()},
                   {"SERIE", d.FieldByName("serie").Value()},
                   db::Param{"DIA", dia > 0 ? db::Value(dia) : db::Value(), true},
                   db::Param{"DIA_SEGUINTE", dia > 0 ? db::Value(dia + 1) : db::Value(), true}};
      std::string sql =
          "SELECT /*PRG #1754*/ ID_NOTA_FISCAL_PRODUTOR FROM TALVO_PEC.NOTA_FISCAL_PRODUTOR"
          " WHERE DATA_EMISSAO >= :DIA AND DATA_EMISSAO < :DIA_SEGUINTE AND ESPECIE = :ESPECIE"
          "   AND NUMERO_NOTA = :NOTA AND SERIE = :SERIE AND CHAVE_ACESSO IS NULL";
      // Only the exact text "0" drops the amount from the search; "0.00" still demands a total of
      // zero. The parameter is added together with its condition so that the SQL and the bindings
      // stay in step.
      if (valor != "0") {
        // The document writes the amount with a point; a text that is no number matches no invoice.
        double v = 0;
        sql += " AND VALOR_TOTAL = :VALOR";
        p.push_back({"VALOR", db::TryStrToFloat(valor, v) ? db::Value(v) : db::Value()});
      }
      auto st = c.Prepare(sql);
      st.BindAll(p);
      r.tipo = db::Value("I");
      bool achou = false;
      while (st.Step()) {
        r.produtor = st.Column(0);
        r.tipo = db::Value("R");
        achou = true;
      }
      // An invoice that was found is referenced by its id alone. One that was not found is
      // described by series, number and date instead, and keeps the type "I".
      if (!achou) {
        r.serie = d.FieldByName("serie").Value();
        r.numero = d.FieldByName("Nota").Value();
        r.emissao = dia > 0 ? db::Value(dia) : db::Value();
      }
    }
    // Runs for each document, matched or not, so an unmatched one still leaves a row tied to the
    // invoice.
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,"
        " NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, CHAVE_ACESSO, ID_NOTA_FISCAL_PRODUTOR, TIPO, MODELO,"
        " NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO) VALUES (:ID, :NOTA, :ENTRADA, :SAIDA, :CHAVE, :PRODUTOR, :TIPO,"
        " :MODELO, :NUMERO, :SERIE, :EMISSAO)",
        {{"ID", id},
         {"NOTA", notaEntrada},
         {"ENTRADA", r.notaEntrada},
         {"SAIDA", r.notaSaida},
         {"CHAVE", r.chave},
         {"PRODUTOR", r.produtor},
         {"TIPO", r.tipo},
         {"MODELO", r.modelo},
         {"NUMERO", r.numero},
         {"SERIE", r.serie},
         db::Param{"EMISSAO", r.emissao, true}});
  }
  // The invoice holds a single type for all its documents, taken from the last key found: an
  // outgoing invoice followed by an incoming one gives "NE". With no key found, the column is left
  // untouched.
  if (GeracaoTela() == Geracao::V3 && achouChave)
    c.ExecuteWith("UPDATE /*PRG #1754*/ TALVO_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO"
                  " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                  {{"TIPO", db::Value(ultimaSaida ? "NS" : "NE")}, {"NOTA", notaEntrada}});
}

}  // namespace compras
