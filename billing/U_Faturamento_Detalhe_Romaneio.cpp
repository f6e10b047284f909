/*
 * Runs the detail screen of one load list: header and transport data, items that ship without
 * reader, the client's credit figures, sanitary certificates and the save. The header row belongs
 * to the billing screen's Q_Romaneio; Valor reads it and EditaRomaneio puts it in edit before a
 * write, so that screen must exist before FormShow runs. The constructor builds queries and
 * controls, then FormShow loads parameters, items, credit and tabs in an order where later steps
 * read what earlier ones set. Posting an item computes its weights and totals, checks the credit
 * limits and then writes the row at once in a transaction. B_GravaClick posts what is still being
 * typed before it hands over to the base class's save.
 */
#include "billing/U_Faturamento_Detalhe_Romaneio.h"

#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "billing/U_Faturamento.h"
#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

// Set by the constructor and cleared by the destructor; null means that no such screen exists.
TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

namespace {

// Null and blank text come out alike as an empty string, which is why the checks below can use
// Apara(Texto(...)).empty() for both. Code that must tell null from blank has to test IsNull
// first.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Null counts as 0, so a flag that was not filled in reads as off and an amount that was not
// filled in adds nothing.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

// The seal's time is typed and shown as hours and minutes; it keeps the day it
// had, else takes the load list's day. The handlers capture nothing: the field
// is the billing screen's and outlives this screen.
void HorarioLacreEmHorasMinutos(db::Field& h) {
  // A null field leaves the text as it came in, so an empty time is not shown as midnight. In this
  // format "nn" stands for the minutes.
  h.OnGetText = [](db::Field& f, std::string& text, bool) {
    if (!f.IsNull()) text = db::FormatDateTime("hh:nn", f.AsDateTime());
  };
  // Takes the text as the edit mask leaves it, blanks included: "_8:30" becomes "8:30" before it
  // is split into hours and minutes.
  h.OnSetText = [](db::Field& f, const std::string& text) {
    std::string digitos;
    for (char c : text)
      if (c != '_' && c != ' ') digitos += c;
    // An untouched mask leaves nothing but the colon. That means that no time was given, so the
    // field becomes null instead of raising a conversion error.
    if (digitos.empty() || digitos == ":") {
      f.Clear();
      return;
    }
    // Both start at -1 so that a part that was not read cannot pass for a valid 0.
    int hh = -1, nn = -1;
    char resto = 0;
    // The extra %c catches anything behind the minutes: "12:30" reads two values and passes,
    // "12:30x" reads three and is refused, and so is "12:", which reads one. Hours outside 0 to 23
    // and minutes outside 0 to 59 are refused as well.
    if (std::sscanf(digitos.c_str(), "%d:%d%c", &hh, &nn, &resto) != 2 || hh < 0 || hh > 23 || nn < 0 || nn > 59)
      throw db::ConversionError("\"" + text + "\" não é um horário válido para o campo \"Horário Lacre\".");
    // Day 0 remains when neither the field nor DATA holds a date.
    double dia = 0;
    // The whole part of a date-time is the day and the fraction is the time, so floor drops the
    // old time and keeps the day.
    if (!f.IsNull()) dia = std::floor(f.AsDateTime());
    else if (db::Field* data = f.GetDataSet().FindField("DATA"); data && !data->IsNull())
      dia = std::floor(data->AsDateTime());
    // A day has 1440 minutes: 14:30 is 870 minutes, and 870 / 1440 = 0.6042 is added to the day
    // number.
    f.SetAsDateTime(dia + (hh * 60 + nn) / 1440.0);
  };
}
// Statements run outside the query components go through the session of Database1, the same
// database object that MontaConsultas gives to the queries.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Moving the focus is a courtesy and must not fail: Recusa calls this just before its abort, and
// an exception from here would take the abort's place. A null, hidden or disabled control is
// simply skipped.
void Foca(ui::Control* c) {
  try {
    if (c && c->Visible() && c->Enabled() && c->CanFocus()) c->SetFocus();
  } catch (...) {
    // a control that cannot take the focus leaves it where it is
  }
}

// Shows the refusal, puts the focus on the field to correct and then leaves by ui::Abort. The
// focus has to come first because nothing after the abort runs; callers may rely on not getting
// control back.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo, ui::Control* foco = nullptr) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  Foca(foco);
  ui::Abort();
}

// A closed query, an empty one, a missing column and a null value all give 0, so an option without
// a parameter row behaves as switched off. Tests against a value other than 0 or 1 must allow for
// that 0.
double Parametro(db::Query& q, const char* campo) {
  if (!q.Active() || q.IsEmpty()) return 0;
  const db::Field* f = q.FindField(campo);
  return f ? Numero(f->Value()) : 0;
}

const QColor kCorJanela(Qt::white);

// Value of an order item at closing (before rounding): unit items of a KG
// product by weight (or ordered units × net weight), other unit items by the
// units shipped (or ordered), everything else by weight (or ordered quantity).
const char* const kValorFechamento =
    "(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG'"
    "        THEN DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0), IP.QUANTIDADE_PESO)"
    "      WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'"
    "        THEN DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, NVL(IP.QUANTIDADE, 0), IP.QUANTIDADE_EXPEDIDO)"
    "      ELSE DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, NVL(IP.QUANTIDADE, 0), IP.QUANTIDADE_PESO) END"
    " * NVL(IP.VALOR_UNITARIO, 0))";

// The value of an order for the credit figures: expedited items as at closing,
// the others by what was ordered.
const char* const kValorPedido =
    "(CASE WHEN NVL(IP.EXPEDIDO, 0) = 1 THEN"
    "   (CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG'"
    "          THEN DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0), IP.QUANTIDADE_PESO)"
    "        WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'"
    "          THEN DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, NVL(IP.QUANTIDADE, 0), IP.QUANTIDADE_EXPEDIDO)"
    "        ELSE DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, NVL(IP.QUANTIDADE, 0), IP.QUANTIDADE_PESO) END)"
    " ELSE"
    "   (CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG'"
    "          THEN NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) ELSE NVL(IP.QUANTIDADE, 0) END)"
    " END * NVL(IP.VALOR_UNITARIO, 0))";

// The inner select values each item and rounds it to cents; the outer one adds window sums, so
// each row also carries the total of its order and of the whole list. For a unit item of a KG
// product with 10 ordered, net weight 2.5 and price 4.00, the value is 100.00 while no weight is
// recorded, and 99.20 once 24.8 kg are. Only orders in situation 'A' come in, with their 'B'
// items, or with all items when the order's or the list's shipping place calls for it.
std::string SqlItemPedido() {
  return std::string(
             "SELECT /*PRG# 4407*/ V.*,"
             "       SUM(V.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER (PARTITION BY V.SEQUENCIAL_PEDIDO) VALOR_TOTAL_PEDIDO_FECHAMENTO,"
             "       SUM(V.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER () VALOR_TOTAL,"
             "       SUM(NVL(V.QUANTIDADE_PESO, 0)) OVER () QUANTIDADE_QUILOS,"
             "       SUM(NVL(V.QUANTIDADE_PESO_BRUTO, 0)) OVER () QUANTIDADE_QUILOS_BRUTO"
             "  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO,"
             "               NVL(CP.VENDA_EXPORTACAO_INDIRETA, 0) VENDA_EXPORTACAO_INDIRETA, NVL(CP.TOLERANCIA, 0) TOLERANCIA,"
             "               CP.BLOQUEIO_POR_LIMITE, P.DATA_EMISSAO, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_EMPRESA,"
             "               IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.EXPEDIDO,"
             "               NVL(IP.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO, IP.QUANTIDADE_PESO, IP.QUANTIDADE_PESO_BRUTO,"
             "               IP.QUANTIDADE_FATURAR, IP.TIPO_UNIDADE_MEDIDA, IP.VALOR_UNITARIO, IP.NUMERO_LOTE_PRODUTO,"
             "               NVL(IP.CANCELADO, 0) CANCELADO, IP.ROTULO, IP.QUANTIDADE_ORIGINAL, IP.MODO_EMBARQUE, IP.QUANTIDADE,"
             "               PR.PESO_LIQUIDO, NVL(PR.INF_PESO_BRUTO_FECHA_ROMANEIO, 0) INF_PESO_BRUTO_FECHA_ROMANEIO,"
             "               CL.CGC_MATRIZ, NVL(CL.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ,"
             "               NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"
             "               P.NUMERO_PEDIDO || ' - ' || CL.RAZAO_SOCIAL DESCRICAO_PEDIDO,"
             "               ROUND(") +
         kValorFechamento +
         ", 2) VALOR_ITEM_PEDIDO_FECHAMENTO"
         "          FROM TALVO_VEN.ITEM_PEDIDO IP"
         "          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
         "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         "          LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
         "          LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
         "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A'"
         "           AND (IP.MODO_EMBARQUE = 'B' OR NVL(P.LOCAL_EXPEDICAO, ' ') = 'A'"
         "                OR NVL(:LOCAL_EXPEDICAO, ' ') IN ('M', 'A'))) V"
         " ORDER BY V.SEQUENCIAL_PEDIDO, V.CODIGO_PRODUTO";
}

// Both credit statements read the client's figures into the same columns.
std::string SqlCreditoPadrao() {
  // Works the figures out live through the PKG_CLIENTE functions. With a credit of 10,000, a
  // category tolerance of 5 % (500), a financial debt of 6,000 and pending orders of 3,000, the
  // total debt is 9,000 and 1,500 stays available. The update note is blank and its status 1,
  // since no history row is involved.
  return "SELECT /*PRG# 4407*/ X.*, X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_TOTAL,"
         "       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO"
         "         - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL,"
         "       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO"
         "         - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL_EXIBICAO,"
         "       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO"
         "  FROM (SELECT UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL,"
         "               C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO,"
         "               NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
         "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM TALVO_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)"
         "                 VALOR_LIMITE_PEDIDO_REDE,"
         "               TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,"
         "               TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE)"
         "                 * NVL((SELECT CP.TOLERANCIA FROM TALVO_VEN.CATEGORIA_PEDIDO CP"
         "                         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100"
         "                 VALOR_TOLERANCIA_CTG,"
         "               TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,"
         "               TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,"
         "               TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO"
         "          FROM TALVO_FIN.CLIENTE C"
         "          LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
         "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";
}

std::string SqlCreditoReplicado() {
  // Takes the newest row of the replicated history, by date and then by id. The LEFT JOIN on 1 = 1
  // keeps the client when there is no history: the amounts are then 0 and the note says that the
  // limit is out of date. The shown debt leaves out the value of the current order, so this text
  // needs :sequencial_pedido, which the live text does not have.
  return std::string(
             "SELECT /*PRG# 4407*/ X.*, X.HIST_DEBITO_TOTAL - X.VALOR_PEDIDO VALOR_DEBITO_TOTAL,"
             "       X.HIST_DISPONIVEL + X.VALOR_TOLERANCIA_CTG VALOR_DISPONIVEL,"
             "       X.HIST_DISPONIVEL + X.VALOR_TOLERANCIA_CTG VALOR_DISPONIVEL_EXIBICAO"
             "  FROM (SELECT UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL,"
             "               C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO,"
             "               NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
             "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM TALVO_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)"
             "                 VALOR_LIMITE_PEDIDO_REDE,"
             "               NVL(H.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL,"
             "               NVL(H.VALOR_CREDITO_TOTAL, 0)"
             "                 * NVL((SELECT CP.TOLERANCIA FROM TALVO_VEN.CATEGORIA_PEDIDO CP"
             "                         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100"
             "                 VALOR_TOLERANCIA_CTG,"
             "               NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,"
             "               NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,"
             "               NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,"
             "               NVL(H.VALOR_DEBITO_TOTAL, 0) HIST_DEBITO_TOTAL, NVL(H.VALOR_DISPONIVEL, 0) HIST_DISPONIVEL,"
             "               NVL((SELECT SUM(") +
         kValorPedido +
         ") FROM TALVO_VEN.ITEM_PEDIDO IP"
         "                     JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         "                    WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido), 0) VALOR_PEDIDO,"
         "               CASE WHEN H.ID_HISTORICO_LIMITE_CREDITO IS NULL THEN 'LIMITE DESATUALIZADO!!!'"
         "                    ELSE H.OBSERVACAO_ATUALIZACAO END OBSERVACAO_ATUALIZACAO,"
         "               CASE WHEN H.ID_HISTORICO_LIMITE_CREDITO IS NULL THEN 0"
         "                    ELSE H.SITUACAO_ATUALIZACAO END SITUACAO_ATUALIZACAO"
         "          FROM TALVO_FIN.CLIENTE C"
         "          LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
         "          LEFT JOIN (SELECT HH.* FROM TALVO_VEN.HISTORICO_LIMITE_CREDITO_RPL HH"
         "                      WHERE HH.CODIGO_CLIENTE = :CODIGO_CLIENTE"
         "                      ORDER BY HH.DATA_ATUALIZACAO DESC, HH.ID_HISTORICO_LIMITE_CREDITO DESC LIMIT 1) H ON 1 = 1"
         "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";
}

std::string SqlPedidosDia() {
  // Adds up the client's other orders issued on the same calendar day; TRUNC removes the time from
  // both sides. The order being edited is left out because UltrapassouLimiteDia adds the amounts
  // at hand itself. NVL turns a null situation into a blank, since a null compared with 'C' would
  // drop the order.
  return std::string("SELECT /*PRG# 4407*/ NVL(SUM(ROUND(") + kValorPedido +
         ", 2)), 0) VALOR_TOTAL"
         "  FROM TALVO_VEN.PEDIDO P"
         "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
         "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         " WHERE P.CODIGO_CLIENTE = :P_CODIGO_CLIENTE AND P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO"
         "   AND TRUNC(P.DATA_EMISSAO) = TRUNC(:P_DATA_EMISSAO) AND NVL(P.SITUACAO, ' ') <> 'C'";
}

// Used twice: as the list shown in the grid and, wrapped as a subquery, for counting the shipped
// items of an order, so SEQUENCIAL_PEDIDO and EXPEDIDO must stay among its columns. Gross weight
// is the stored net weight plus packaging: 20 kg in 4 packages of 0.5 kg give 22. A product
// without packaging adds 0.
const char* const kSqlItensBralmira =
    "SELECT /*PRG# 4407*/ IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO,"
    "       PR.DESCRICAO DESCRICAO_PRODUTO, IP.TIPO_UNIDADE_MEDIDA,"
    "       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') DESCRICAO_TIPO_UNIDADE_MEDIDA,"
    "       IP.QUANTIDADE QUANTIDADE_PEDIDO, IP.EXPEDIDO, IP.QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDA,"
    "       IP.QUANTIDADE_PESO PESO_EXPEDIDO, NVL(IP.QUANTIDADE_EXPEDIDO * E.PESO, 0) PESO_EMBALAGEM,"
    "       NVL(IP.QUANTIDADE_PESO, 0) + NVL(IP.QUANTIDADE_EXPEDIDO * E.PESO, 0) PESO_BRUTO"
    "  FROM TALVO_VEN.ITEM_PEDIDO IP"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN TALVO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM"
    " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND IP.MODO_EMBARQUE = 'B'"
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO";

}  // namespace

// --- construction --------------------------------------------------------------------------

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Faturamento_Detalhe_Romaneio") {
  F_Faturamento_Detalhe_Romaneio = this;
  // Kept in a replaceable member; CarregaCreditoCliente uses it to pause between tries and skips
  // the pause when it is empty.
  Espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  SetCaption("Detalhes Romaneio");
  SetMaximized(true);
  SetClientSize(1180, 770);
  // MontaConsultas and MontaTela only set things up and open no query. The load list is read in
  // FormShow, so whatever depends on its data belongs there.
  MontaConsultas();
  MontaTela();
  MontaConsultasFrete();
  MontaTelaFrete();
  MontaPagamentoFrete();
  MontaArmazem();
  MontaRemessaFormacaoLote();
}

TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
  // A newer screen may have registered itself in the meantime, and its pointer must not be wiped
  // by the end of an older one.
  if (F_Faturamento_Detalhe_Romaneio == this) F_Faturamento_Detalhe_Romaneio = nullptr;
}

// Access to the header row goes through here, so a missing billing screen ends in a readable error
// instead of a null pointer.
TF_Faturamento& TF_Faturamento_Detalhe_Romaneio::Faturamento() const {
  if (!F_Faturamento) throw std::runtime_error("A tela de faturamento não está aberta.");
  return *F_Faturamento;
}

// This is the billing screen's own query, not a copy: edit state, current row and field handlers
// set here are seen by that screen too.
db::Query& TF_Faturamento_Detalhe_Romaneio::Romaneio() const { return Faturamento().Q_Romaneio; }

db::Value TF_Faturamento_Detalhe_Romaneio::Valor(const char* campo) const {
  // A column that the query does not have reads as null instead of raising an error, so optional
  // header columns need no test at the call.
  const db::Field* f = Romaneio().FindField(campo);
  return f ? f->Value() : db::Value();
}

void TF_Faturamento_Detalhe_Romaneio::MontaConsultas() {
  auto& base = DataModule_Library->Database1;
  // A query left out of this list has no database to open on, so one added to the screen must be
  // added here too.
  for (db::DataSet* ds : std::initializer_list<db::DataSet*>{
           &Q_Parametros, &Q_ParametrosExportacao, &Q_Funcionario, &Q_PermissaoFuncionario, &Q_Certificado,
           &Q_Cliente, &Q_Container, &Q_Pesagem, &Q_UF, &Q_ModalidadePadrao, &Q_TIpoOperacaoTransportadora,
           &Q_TipoCarga, &Q_Romaneio, &Q_ImportaItensPedido, &Q_Item_Pedido, &Q_TotalItem, &Q_Credito_Cliente,
           &Q_Categoria, &Q_Pedidos_Dia, &Q_ItensSemLeitorBralmira, &Q_VerificaItensSemLeitorBralmira,
           &Q_TotalItensBralmira, &Q_Pedido})
    ds->SetDatabase(&base);
  SP_AtualizaHistCredito.SetDatabase(&base);

  // EMPRESA drives the statement and PARAMETROS is joined on the left: a company without
  // parameters still gives one row, with country 55 if none is recorded, XML version 3.10 and the
  // other options null, which Parametro reads as 0.
  Q_Parametros.SQL().SetText(
      "SELECT /*PRG# 4407*/ PR.IMPORTA_PESOS_PEDIDO, PR.FECHAMENTO_FRETE_FATURAMENTO, PR.CALCULA_FRETE_AUTOMATICO,"
      "       PR.VALIDAR_TIPO_FRETE_ROMANEIO, PR.UTILIZA_CONTROLE_CSN, NVL(E.CODIGO_PAIS, 55) CODIGO_PAIS,"
      "       PR.UTILIZA_SELO_FISCAL, PR.DESABILITAR_PESAGEM_BALANCAO, PR.RETENCAO_ICMS_FRETE,"
      "       PR.RETENCAO_ICMS_FRETE_ALIQUOTA, PR.RETENCAO_ICMS_FRETE_CFOP, PR.INF_NUMERO_LOTE_PRODUTO,"
      "       NVL(PR.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE, NVL(PR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE,"
      "       PR.LAYOUT_INTEGRACAO, NVL(PR.VALIDAR_FRETE_PREV_REALIZADO, 0) VALIDAR_FRETE_PREV_REALIZADO"
      "  FROM TALVO_FIS.EMPRESA E"
      "  LEFT JOIN TALVO_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
      " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  Q_ParametrosExportacao.SQL().SetText(
      "SELECT /*PRG# 4407*/ MASCARA_CERTIFICADO_SANITARIO, MASCARA_NUMERO_CONTAINER"
      "  FROM TALVO_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // USER is the database login, so this row is that of the person connected.
  Q_Funcionario.SQL().SetText(
      "SELECT /*PRG# 4407*/ PERMITE_FECHAMENTO_FRETE_VENDA FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = USER");
  Q_PermissaoFuncionario.SQL().SetText(
      "SELECT /*PRG# 4407*/ PERMITE_INF_QTDE_GANCHOS_ROMAN, PERMITE_INF_QTDE_PALLET_ROMAN"
      "  FROM TALVO_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(:usuario)");
  Q_Certificado.SQL().SetText(
      "SELECT /*PRG# 4407*/ ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL"
      "  FROM TALVO_VEN.ROMANEIO_CERTIFICADO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
      " ORDER BY ID_ROMANEIO_CERTIFICADO");
  // A post only changes the cache. EscreveCertificado sends it to the database through the three
  // statements below, where an OLD_ parameter carries the value from before the edit.
  Q_Certificado.SetCachedUpdates(true);
  UpdateSQLCertificado.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO,"
      " CERTIFICADO_SANITARIO_NACIONAL) VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO,"
      " :CERTIFICADO_SANITARIO_NACIONAL)");
  UpdateSQLCertificado.ModifySQL.SetText(
      "UPDATE TALVO_VEN.ROMANEIO_CERTIFICADO SET CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL"
      " WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO");
  UpdateSQLCertificado.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO"
      " AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
  Q_Certificado.SetUpdateObject(&UpdateSQLCertificado);
  Q_Certificado.AfterInsert = [this](db::DataSet& d) { Q_CertificadoAfterInsert(d); };
  Q_Certificado.BeforePost = [this](db::DataSet& d) { Q_CertificadoBeforePost(d); };
  Q_Certificado.AfterPost = [this](db::DataSet& d) { Q_CertificadoAfterPost(d); };
  // A deletion is written at once as well, not kept until the load list is saved.
  Q_Certificado.AfterDelete = [this](db::DataSet&) { EscreveCertificado(db::UpdateKind::Delete); };

  // Gives one row per order of the load list, in order of their numbers. The first row decides the
  // kind of order limit shown, while FormShow looks through all of them for an entity of type 'E'.
  Q_Cliente.SQL().SetText(
      "SELECT /*PRG# 4407*/ E.TIPO_ENTIDADE, C.TIPO_LIMITE_PEDIDO"
      "  FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.SEQUENCIAL_PEDIDO");
  Q_Container.SQL().SetText(
      "SELECT /*PRG# 4407*/ C.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER"
      "  FROM TALVO_VEN.CONTAINER C JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY C.ID_CONTAINER");
  // Plates are compared without hyphens and blanks, so "ABC-1D23" finds "ABC 1D23". Among the
  // weighings of the company with a gross weight in the given days, the one with the highest id
  // counts.
  Q_Pesagem.SQL().SetText(
      "SELECT /*PRG# 4407*/ P.PESO_LIQUIDO FROM TALVO_PEC.PESAGEM P"
      " WHERE P.ID_PESAGEM = (SELECT MAX(X.ID_PESAGEM) FROM TALVO_PEC.PESAGEM X"
      "                        WHERE REPLACE(REPLACE(X.PLACA, '-', ''), ' ', '') = REPLACE(REPLACE(:PLACA, '-', ''), ' ', '')"
      "                          AND X.CODIGO_EMPRESA = :CODIGO_EMPRESA AND X.PESO_BRUTO > 0"
      "                          AND TRUNC(X.DATA_PESO_BRUTO) BETWEEN :DATA_INICIAL AND :DATA_FINAL)");
  // The blank entry has order 0 and so comes before the states; it lets the clerk leave the plate
  // without a state.
  Q_UF.SQL().SetText(
      "SELECT /*PRG# 4407*/ ' ' UF, 0 ORDEM FROM DUAL"
      " UNION ALL SELECT UF, 1 FROM TALVO_MAT.ESTADO WHERE UF <> '.' ORDER BY 2, 1");
  // The first character of the XML version decides: "3.10" gives 3 and leaves just the listed
  // codes, while "4.00" gives 4, which is above 3, and lets all codes through.
  Q_ModalidadePadrao.SQL().SetText(
      "SELECT /*PRG# 4407*/ CODIGO_MODALIDADE_FRETE,"
      "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESC_MODALIDADE"
      "  FROM TALVO_FIS.MODALIDADE_FRETE_NFE"
      " WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)"
      "    OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3"
      " ORDER BY CODIGO_MODALIDADE_FRETE");
  Q_TIpoOperacaoTransportadora.SQL().SetText(
      "SELECT /*PRG# 4407*/ ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE || ' - ' || DESCRICAO DESCRICAO"
      "  FROM TALVO_VEN.TIPO_OPERACAO_TRANSP ORDER BY ID_TIPO_OPERACAO_TRANSP");
  Q_TipoCarga.SQL().SetText("SELECT /*PRG# 4407*/ CODIGO, DESCRICAO FROM TALVO_FIS.V_TIPO_CARGA ORDER BY CODIGO");
  Q_Romaneio.SQL().SetText(
      "SELECT /*PRG# 4407*/ ARQUIVO_IMPORTADO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  // Proposes the ordered quantities as shipped. A unit item weighs its net weight times the
  // quantity, so 12 units of 1.5 kg give 18 kg; for other items the ordered quantity is itself
  // taken as the weight. The gross weight comes from the same database function that
  // CalculaPesoBrutoItem uses.
  Q_ImportaItensPedido.SQL().SetText(
      "SELECT /*PRG# 4407*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO,"
      "       decode(ip.tipo_unidade_medida,'U',ip.quantidade,decode(nvl(ip.quantidade_expedido,1),0,1)) quantidade_expedido,"
      "       decode(ip.tipo_unidade_medida,'U',pr.peso_liquido * ip.quantidade, nvl(ip.quantidade, 0)) quantidade_peso,"
      "       TALVO_VEN.PESO_BRUTO_PRODUTO(IP.SEQUENCIAL_PRODUTO,"
      "         decode(ip.tipo_unidade_medida,'U',pr.peso_liquido * ip.quantidade, nvl(ip.quantidade, 0)), 0,"
      "         decode(ip.tipo_unidade_medida,'U',ip.quantidade,decode(nvl(ip.quantidade_expedido,1),0,1))) quantidade_peso_bruto"
      "  FROM TALVO_VEN.ITEM_PEDIDO IP"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY PR.CODIGO_PRODUTO");

  Q_Item_Pedido.SQL().SetText(SqlItemPedido());
  // Computed columns typed here: their values alone would make whole numbers integers.
  for (const char* c : {"QUANTIDADE_EXPEDIDO", "VALOR_ITEM_PEDIDO_FECHAMENTO", "VALOR_TOTAL_PEDIDO_FECHAMENTO",
                        "VALOR_TOTAL", "QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO"})
    Q_Item_Pedido.AddField(c, db::FieldType::Float);
  // Posts stay in the cache until Q_Item_PedidoAfterPost applies them, so the write can be wrapped
  // in a transaction.
  Q_Item_Pedido.SetCachedUpdates(true);
  // The query joins several tables and has computed columns, so the write is spelled out and
  // touches ITEM_PEDIDO alone. The totals set on the row while posting are for display and checks
  // and are not stored. An item whose EXPEDIDO is null is saved as 1.
  Upd_Item_Pedido.ModifySQL.SetText(
      "UPDATE /*PRG# 4407*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,"
      " QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_FATURAR,"
      " QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, EXPEDIDO = NVL(:EXPEDIDO, 1),"
      " NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, CANCELADO = :CANCELADO, ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  Q_Item_Pedido.SetUpdateObject(&Upd_Item_Pedido);
  Q_Item_Pedido.AfterOpen = [this](db::DataSet& d) { Q_Item_PedidoAfterOpen(d); };
  Q_Item_Pedido.AfterScroll = [this](db::DataSet& d) { Q_Item_PedidoAfterScroll(d); };
  // What happens here can still refuse the post; what happens after it writes the row and
  // refreshes the figures.
  Q_Item_Pedido.BeforePost = [this](db::DataSet& d) { Q_Item_PedidoBeforePost(d); };
  Q_Item_Pedido.AfterPost = [this](db::DataSet& d) { Q_Item_PedidoAfterPost(d); };
  // Rows are never inserted here.
  Q_Item_Pedido.AfterInsert = [](db::DataSet& d) { d.Cancel(); };

  // Adds up the rows as stored, so it has to be reopened after each write. Unlike the closing
  // value of an item, it does not fall back to the ordered quantity: an item with neither weight
  // nor shipped units counts as 0.
  Q_TotalItem.SQL().SetText(
      "SELECT /*PRG# 4407*/ NVL(SUM(CASE WHEN NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG'"
      "                          THEN ROUND(NVL(IP.QUANTIDADE_PESO, 0) * NVL(IP.VALOR_UNITARIO, 0), 2)"
      "                          ELSE ROUND(NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(IP.VALOR_UNITARIO, 0), 2) END), 0) VALOR_TOTAL,"
      "       NVL(SUM(IP.QUANTIDADE_PESO), 0) QUANTIDADE_QUILOS, NVL(SUM(IP.QUANTIDADE_PESO_BRUTO), 0) QUANTIDADE_QUILOS_BRUTO"
      "  FROM TALVO_VEN.ITEM_PEDIDO IP"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A'");
  // The totals are shown in plain labels that are not bound to the query, so each open has to copy
  // the values over through MostraValores.
  Q_TotalItem.AfterOpen = [this](db::DataSet& d) {
    d.FieldByName("VALOR_TOTAL").DisplayFormat = ",0.00";
    d.FieldByName("QUANTIDADE_QUILOS").DisplayFormat = ",0.000";
    d.FieldByName("QUANTIDADE_QUILOS_BRUTO").DisplayFormat = ",0.000";
    MostraValores();
  };
  // Just the starting text: CarregaCreditoCliente chooses between the live and the replicated
  // statement each time it loads.
  Q_Credito_Cliente.SQL().SetText(SqlCreditoPadrao());
  Q_Credito_Cliente.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL",
                          "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO",
                          "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"})
      d.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
    MostraValores();
  };
  // Closing must refresh the labels too, or the figures of the former client would stay on the
  // screen.
  Q_Credito_Cliente.AfterClose = [this](db::DataSet&) { MostraValores(); };
  Q_Categoria.SQL().SetText(
      "SELECT /*PRG# 4407*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO FROM TALVO_VEN.CATEGORIA_PEDIDO"
      " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO");
  Q_Pedidos_Dia.SQL().SetText(SqlPedidosDia());
  SP_AtualizaHistCredito.StoredProcName = "TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE";

  Q_ItensSemLeitorBralmira.SQL().SetText(kSqlItensBralmira);
  Q_ItensSemLeitorBralmira.SetCachedUpdates(true);
  // As with the items above, fixed float types keep whole numbers from turning these columns into
  // integers.
  for (const char* c : {"QUANTIDADE_EXPEDIDA", "PESO_EXPEDIDO", "PESO_EMBALAGEM", "PESO_BRUTO"})
    Q_ItensSemLeitorBralmira.AddField(c, db::FieldType::Float);
  Upd_ItensSemLeitorBralmira.ModifySQL.SetText(
      "UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDA"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  Q_ItensSemLeitorBralmira.SetUpdateObject(&Upd_ItensSemLeitorBralmira);
  // Aborting before the insert keeps the grid from opening an empty row; the lines come from the
  // orders only.
  Q_ItensSemLeitorBralmira.BeforeInsert = [](db::DataSet&) { ui::Abort(); };
  Q_ItensSemLeitorBralmira.BeforePost = [this](db::DataSet& d) { Q_ItensSemLeitorBralmiraBeforePost(d); };
  Q_ItensSemLeitorBralmira.AfterPost = [this](db::DataSet& d) { Q_ItensSemLeitorBralmiraAfterPost(d); };
  Q_ItensSemLeitorBralmira.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"PESO_EXPEDIDO", "PESO_EMBALAGEM", "PESO_BRUTO"}) d.FieldByName(c).DisplayFormat = ",0.000";
    d.FieldByName("QUANTIDADE_EXPEDIDA").DisplayFormat = ",0";
  };
  // Ordered quantities come from the items, split into weight ('P') and other units, while the
  // shipped ones come from the lots recorded per order. Each part is a subselect of its own, so
  // that joining items with lots does not multiply the sums, and NVL makes a missing part 0.
  Q_TotalItensBralmira.SQL().SetText(
      "SELECT /*PRG# 4407*/"
      "  NVL((SELECT SUM(IP.QUANTIDADE) FROM TALVO_VEN.ITEM_PEDIDO IP JOIN TALVO_VEN.PEDIDO P"
      "         ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"
      "        AND IP.MODO_EMBARQUE = 'B' AND NVL(IP.TIPO_UNIDADE_MEDIDA, ' ') <> 'P'), 0) QUANTIDADE_PEDIDO_UND,"
      "  NVL((SELECT SUM(IP.QUANTIDADE) FROM TALVO_VEN.ITEM_PEDIDO IP JOIN TALVO_VEN.PEDIDO P"
      "         ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"
      "        AND IP.MODO_EMBARQUE = 'B' AND IP.TIPO_UNIDADE_MEDIDA = 'P'), 0) QUANTIDADE_PEDIDO_PESO,"
      "  NVL((SELECT SUM(L.QUANTIDADE) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.PEDIDO P"
      "         ON P.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio), 0)"
      "    QUANTIDADE_EXPEDIDO_UND,"
      "  NVL((SELECT SUM(L.PESO) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.PEDIDO P"
      "         ON P.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio), 0)"
      "    QUANTIDADE_EXPEDIDO_PESO"
      "  FROM DUAL");
  Q_TotalItensBralmira.AfterOpen = [this](db::DataSet& d) {
    d.FieldByName("QUANTIDADE_PEDIDO_UND").DisplayFormat = ",0";
    d.FieldByName("QUANTIDADE_PEDIDO_PESO").DisplayFormat = ",0.000";
    d.FieldByName("QUANTIDADE_EXPEDIDO_UND").DisplayFormat = ",0.00";
    d.FieldByName("QUANTIDADE_EXPEDIDO_PESO").DisplayFormat = ",0.000";
    MostraValores();
  };
  // Holds a single order at a time, opened by Q_ItensSemLeitorBralmiraAfterPost to set its
  // EXPEDIDO flag.
  Q_Pedido.SQL().SetText(
      "SELECT /*PRG# 285*/ SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, ORDEM_CARREGAMENTO, OBSERVACAO, EXPEDIDO"
      "  FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  Q_Pedido.SetCachedUpdates(true);
  Upd_Pedido.ModifySQL.SetText(
      "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, NUMERO_PEDIDO = :NUMERO_PEDIDO,"
      " ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, OBSERVACAO = :OBSERVACAO, EXPEDIDO = :EXPEDIDO"
      " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
  Q_Pedido.SetUpdateObject(&Upd_Pedido);
}

void TF_Faturamento_Detalhe_Romaneio::MontaTela() {
  // Without the billing screen the controls are still created, only without a field behind them.
  // The helpers below test the source for that reason.
  db::DataSource* fonte = F_Faturamento ? &F_Faturamento->DS_Romaneio : nullptr;
  auto rotulo = [this](const char* nome, const std::string& texto, QWidget* pai, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto edit = [this, fonte](const char* nome, const char* campo, QWidget* pai, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    if (fonte) e->SetField(ui::BindField(fonte, campo));
    return e;
  };
  auto texto = [this](const char* nome, db::DataSource* ds, const char* campo, QWidget* pai, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y, w, 17);
    if (ds) t->SetField(ui::BindField(ds, campo));
    return t;
  };
  auto valor = [this](const std::string& nome, QWidget* pai, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetBounds(x, y, w, 17);
    l->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  auto botao = [this](const char* nome, QWidget* pai, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };

  // Tool bar: the base's save and exit, then the expedition's buttons.
  B_Novo->SetVisible(false);
  // Button and menu entry are both hidden and disabled, so that no new load list can be started
  // from this screen.
  B_Novo->SetEnabled(false);
  Novo1->Visible = false;
  Novo1->Enabled = false;
  b_ImportaPesos = AddToolButton(*this, ToolBar1, "b_ImportaPesos", "Importar Pesos");
  b_CalcularFrete = AddToolButton(*this, ToolBar1, "b_CalcularFrete", "Calcular Frete");
  b_FecharFrete = AddToolButton(*this, ToolBar1, "b_FecharFrete", "Fechar Frete");
  btnEncerrar = AddToolButton(*this, ToolBar1, "btnEncerrar", "&Fechar Romaneio",
                              "Encerrar / Reabrir Encerramento do Frete");
  for (ui::SpeedButton* b : {b_ImportaPesos, b_CalcularFrete, b_FecharFrete, btnEncerrar}) PlaceBefore(b, B_Sair);
  // The freight buttons stay hidden unless the screen is in freight mode; FormShow hides them
  // again otherwise.
  b_CalcularFrete->SetVisible(false);
  b_FecharFrete->SetVisible(false);

  pgc_dados_gerais = new ui::PageControl(this, "pgc_dados_gerais", this);
  pgc_dados_gerais->SetAlign(ui::Align::Client);
  TBS_dados_gerais = new ui::TabSheet(this, "TBS_dados_gerais", pgc_dados_gerais);
  TBS_dados_gerais->SetCaption("Dados Gerais");
  TBS_frete = new ui::TabSheet(this, "TBS_frete", pgc_dados_gerais);
  TBS_frete->SetCaption("Frete");
  TBS_frete->SetTabVisible(false);

  // --- header -------------------------------------------------------------------------
  Panel1 = new ui::Panel(this, "Panel1", TBS_dados_gerais);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(214);
  PanelNumeroRomaneio = new ui::Panel(this, "PanelNumeroRomaneio", Panel1);
  PanelNumeroRomaneio->SetBounds(0, 0, 1170, 46);
  QWidget* p = PanelNumeroRomaneio;
  rotulo("lblRomaneio", "Romaneio", p, 8, 4);
  DBEdit1 = edit("DBEdit1", "SEQUENCIAL_ROMANEIO", p, 8, 20, 80);
  DBEdit1->SetReadOnly(true);
  rotulo("lblTransportadora", "Transportadora", p, 96, 4);
  DBEdit2 = edit("DBEdit2", "SEQUENCIAL_TRANSPORTADORA", p, 96, 20, 70);
  b_transportadora = botao("b_transportadora", p, 168, 20);
  DBText_Transportadora = texto("DBText_Transportadora", fonte, "RAZAO_SOCIAL", p, 194, 22, 250);
  rotulo("lblModalidade", "Modalidade Frete", p, 450, 4);
  cmbModalidadeFrete = new ui::DBLookupComboBox(this, "cmbModalidadeFrete", p);
  cmbModalidadeFrete->SetBounds(450, 20, 230, 21);
  if (fonte) cmbModalidadeFrete->SetField(ui::BindField(fonte, "CODIGO_MODALIDADE_FRETE"));
  lblTipoOperacao = rotulo("lblTipoOperacao", "Tipo Operação", p, 688, 4);
  cmbTipoOperacao = new ui::DBLookupComboBox(this, "cmbTipoOperacao", p);
  cmbTipoOperacao->SetBounds(688, 20, 180, 21);
  if (fonte) cmbTipoOperacao->SetField(ui::BindField(fonte, "ID_TIPO_OPERACAO_TRANSP"));
  lblPedidoCTe = rotulo("lblPedidoCTe", "Pedido CT-e", p, 876, 4);
  edtPedidoCTe = edit("edtPedidoCTe", "ID_CTE_PEDIDO", p, 876, 20, 80);
  btnPesquisaPedidoCTe = botao("btnPesquisaPedidoCTe", p, 958, 20);
  lblCarregamento = rotulo("lblCarregamento", "Carregamento", p, 990, 4);
  dbeCarregamento = edit("dbeCarregamento", "CARREGAMENTO", p, 990, 20, 120);

  p = Panel1;
  rotulo("lblVeiculo", "Veículo", p, 8, 50);
  DBEdit7 = edit("DBEdit7", "CODIGO_VEICULO", p, 8, 66, 70);
  b_veiculo = botao("b_veiculo", p, 80, 66);
  DBText_Veiculo = texto("DBText_Veiculo", fonte, "VEICULO_DESCRICAO", p, 106, 68, 240);
  rotulo("lblCapacidade", "Capacidade (kg)", p, 350, 50);
  DBText_Capacidade = texto("DBText_Capacidade", fonte, "CAPACIDADE_CARGA", p, 350, 68, 100);
  rotulo("lblMotorista", "Motorista", p, 460, 50);
  DBEdit8 = edit("DBEdit8", "CODIGO_MOTORISTA", p, 460, 66, 70);
  b_motorista = botao("b_motorista", p, 532, 66);
  DBText_Motorista = texto("DBText_Motorista", fonte, "MOTORISTA_NOME", p, 558, 68, 250);
  rotulo("lblEntregador", "Entregador 1", p, 8, 92);
  DBEdit9 = edit("DBEdit9", "CODIGO_ENTREGADOR", p, 8, 108, 70);
  b_entregador = botao("b_entregador", p, 80, 108);
  DBText_Entregador = texto("DBText_Entregador", fonte, "ENTREGADOR_NOME", p, 106, 110, 240);
  rotulo("lblEntregador2", "Entregador 2", p, 460, 92);
  DBE_Entregador2 = edit("DBE_Entregador2", "CODIGO_ENTREGADOR2", p, 460, 108, 70);
  b_entregador2 = botao("b_entregador2", p, 532, 108);
  DBText_Entregador2 = texto("DBText_Entregador2", fonte, "ENTREGADOR_NOME2", p, 558, 110, 250);
  PanelSetorEntrega = new ui::Panel(this, "PanelSetorEntrega", Panel1);
  PanelSetorEntrega->SetBounds(816, 46, 350, 84);
  rotulo("lblSetor", "Setor Entrega", PanelSetorEntrega, 4, 4);
  DBEdit15 = edit("DBEdit15", "CODIGO_SETOR_ENTREGA", PanelSetorEntrega, 4, 20, 70);
  b_setor_entrega = botao("b_setor_entrega", PanelSetorEntrega, 76, 20);
  DBText_Setor = texto("DBText_Setor", fonte, "DESCRICAO_SETOR_ENTREGA", PanelSetorEntrega, 102, 22, 240);

  rotulo("lblPlaca", "Placa Veículo / UF", p, 8, 134);
  dbePlacaVeiculo = edit("dbePlacaVeiculo", "PLACA_VEICULO", p, 8, 150, 90);
  dbePlacaVeiculo->SetCharCase(ui::CharCase::Upper);
  cmbUF = new ui::DBComboBox(this, "cmbUF", p);
  cmbUF->SetBounds(100, 150, 54, 21);
  if (fonte) cmbUF->SetField(ui::BindField(fonte, "UF_PLACA"));
  rotulo("lblPlacaCarreta", "Placa 1a. Carreta", p, 162, 134);
  dbePlacaCarreta = edit("dbePlacaCarreta", "PLACA_CARRETA", p, 162, 150, 90);
  dbePlacaCarreta->SetCharCase(ui::CharCase::Upper);
  rotulo("lblPlacaCarreta2", "Placa 2a. Carreta", p, 260, 134);
  dbePlacaCarreta2 = edit("dbePlacaCarreta2", "PLACA_CARRETA2", p, 260, 150, 90);
  dbePlacaCarreta2->SetCharCase(ui::CharCase::Upper);
  rotulo("lblPesagem", "Pesagem", p, 358, 134);
  DBEdit13 = edit("DBEdit13", "ID_PESAGEM", p, 358, 150, 80);
  btn_pesagem = botao("btn_pesagem", p, 440, 150);
  rotulo("lblLacre", "Lacre", p, 470, 134);
  dbeLacre = edit("dbeLacre", "NUMERO_LACRE", p, 470, 150, 140);
  rotulo("lblHorarioLacre", "Horário Lacre", p, 618, 134);
  dbeHorarioLacre = edit("dbeHorarioLacre", "HORARIO_LACRE", p, 618, 150, 70);
  rotulo("lblNumeroCertificado", "Número Certificado", p, 696, 134);
  dbeNumeroCertificado = edit("dbeNumeroCertificado", "NUMERO_CERTIFICADO", p, 696, 150, 130);
  lblSeloFiscal = rotulo("lblSeloFiscal", "Selo Fiscal", p, 834, 134);
  dbeSeloFiscalNumero = edit("dbeSeloFiscalNumero", "SELO_FISCAL_NUMERO", p, 834, 150, 90);
  dbeSeloFiscalDigito = edit("dbeSeloFiscalDigito", "SELO_FISCAL_DIGITO", p, 926, 150, 30);
  lblSerie = rotulo("lblSerie", "Série", p, 962, 134, 40);
  dbeSeloFiscalSerie = edit("dbeSeloFiscalSerie", "SELO_FISCAL_SERIE", p, 962, 150, 50);
  dbeSeloFiscalSerie->SetCharCase(ui::CharCase::Upper);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", p);
  CheckBox1->SetCaption("Importar Pesos");
  CheckBox1->SetBounds(8, 184, 140, 18);

  Panel2 = new ui::Panel(this, "Panel2", TBS_dados_gerais);
  Panel2->SetAlign(ui::Align::Top);
  Panel2->SetHeight(46);
  rotulo("lblGanchos", "Qtde. Ganchos", Panel2, 8, 4);
  dbeQuantidadeGancho = edit("dbeQuantidadeGancho", "QUANTIDADE_GANCHO", Panel2, 8, 20, 90);
  rotulo("lblPallet", "Qtde. Pallet", Panel2, 106, 4);
  dbeQuantidadePallet = edit("dbeQuantidadePallet", "QUANTIDADE_PALLET", Panel2, 106, 20, 90);
  Label3 = rotulo("Label3", "", Panel2, 210, 24, 400);

  // --- client situation ------------------------------------------------------------------
  GroupBox4 = new ui::GroupBox(this, "GroupBox4", TBS_dados_gerais);
  GroupBox4->SetCaption("Situação do Cliente ");
  GroupBox4->SetAlign(ui::Align::Right);
  GroupBox4->SetWidth(330);
  // The client and network labels share the same position on purpose: ExibeCreditoRede shows one
  // set and hides the other.
  lblColunaCliente = rotulo("lblColunaCliente", "Cliente", GroupBox4, 150, 20, 80);
  lblColunaRede = rotulo("lblColunaRede", "Rede", GroupBox4, 150, 20, 80);
  lblLimitePedido = rotulo("lblLimitePedido", "Limite p/ Pedido", GroupBox4, 8, 40, 130);
  txtLimitePedidoCliente = valor("txtLimitePedidoCliente", GroupBox4, 150, 40, 160);
  txtLimitePedidoRede = valor("txtLimitePedidoRede", GroupBox4, 150, 40, 160);
  // The order of these captions must match the column order in MostraValores, as label and value
  // are paired by index alone.
  const char* linhas[5] = {"Limite Crédito", "Tolerância Categ.", "Débito", "Pedidos Pendentes", "Saldo"};
  for (int i = 0; i < 5; ++i) {
    // Rows are 22 pixels apart, at 62, 84, 106, 128 and 150, which leaves room for the update note
    // at 176.
    const int y = 62 + 22 * i;
    rotulo(("lblCredito" + std::to_string(i)).c_str(), linhas[i], GroupBox4, 8, y, 130);
    txtCliente[i] = valor("txtCliente" + std::to_string(i), GroupBox4, 150, y, 160);
    txtRede[i] = valor("txtRede" + std::to_string(i), GroupBox4, 150, y, 160);
  }
  lblSituacaoAtualizacao = new ui::Label(this, "lblSituacaoAtualizacao", GroupBox4);
  lblSituacaoAtualizacao->SetBounds(8, 176, 300, 17);
  lblSituacaoAtualizacao->SetFontColor(QColor(180, 0, 0));

  // --- container ---------------------------------------------------------------------------
  Panel5 = new ui::Panel(this, "Panel5", TBS_dados_gerais);
  Panel5->SetAlign(ui::Align::Bottom);
  Panel5->SetHeight(46);
  rotulo("lblContainer", "Número Container", Panel5, 8, 4, 130);
  dbeNumeroContainer = edit("dbeNumeroContainer", "NUMERO_CONTAINER", Panel5, 8, 20, 140);
  rotulo("lblLacreAgencia", "Lacre Agência", Panel5, 156, 4);
  dbeLacreAgencia = edit("dbeLacreAgencia", "NUMERO_LACRE_AGENCIA", Panel5, 156, 20, 130);
  rotulo("lblLacreNavio", "Lacre Navio", Panel5, 294, 4);
  dbeLacreNavio = edit("dbeLacreNavio", "LACRE_NAVIO", Panel5, 294, 20, 130);
  rotulo("lblLacreInspecao", "Lacre Inspeção", Panel5, 432, 4);
  dbeLacreInspecao = edit("dbeLacreInspecao", "LACRE_INSPECAO", Panel5, 432, 20, 130);

  // --- lower pages ---------------------------------------------------------------------------
  PageControl1 = new ui::PageControl(this, "PageControl1", TBS_dados_gerais);
  PageControl1->SetAlign(ui::Align::Client);
  TabPedidoSemLeitor = new ui::TabSheet(this, "TabPedidoSemLeitor", PageControl1);
  TabPedidoSemLeitor->SetCaption("Pedidos Sem Leitor");
  {
    auto* topo = new ui::Panel(this, "pnlObterPeso", TabPedidoSemLeitor);
    topo->SetAlign(ui::Align::Top);
    topo->SetHeight(32);
    btnObterPeso = new ui::Button(this, "btnObterPeso", topo);
    btnObterPeso->SetCaption("Obter Peso");
    btnObterPeso->SetBounds(6, 4, 100, 24);
    auto* rodape = new ui::Panel(this, "pnlValorTotal", TabPedidoSemLeitor);
    rodape->SetAlign(ui::Align::Bottom);
    rodape->SetHeight(26);
    rotulo("lblValorTotal", "Valor Total", rodape, 8, 6, 80);
    txtValorTotal = valor("txtValorTotal", rodape, 90, 6, 140);
    grdFamiliaGrupoDBTableView1 = new ui::GridTableView(this, "grdFamiliaGrupoDBTableView1", TabPedidoSemLeitor);
    grdFamiliaGrupoDBTableView1->SetAlign(ui::Align::Client);
    grdFamiliaGrupoDBTableView1->SetDataSource(&DS_Item_Pedido);
    grdFamiliaGrupoDBTableView1->SetEditable(true);
    auto coluna = [this](const char* nome, const char* campo, const std::string& titulo, int largura, bool leitura) {
      auto* c = new ui::GridColumn(this, nome, grdFamiliaGrupoDBTableView1, campo);
      c->SetCaption(titulo);
      c->SetWidth(largura);
      c->SetReadOnly(leitura);
      return c;
    };
    colPedido = coluna("colPedido", "DESCRICAO_PEDIDO", "Pedido", 200, true);
    // Items are grouped by order, and the grouped column is hidden because the group heading
    // already shows its text.
    colPedido->SetGroupIndex(0);
    colPedido->SetVisible(false);
    colProduto = coluna("colProduto", "CODIGO_PRODUTO", "Produto", 80, true);
    colDescricao = coluna("colDescricao", "DESCRICAO", "Descrição", 300, true);
    colEmFalta = coluna("grdFamiliaGrupoDBTableView1Column9", "CANCELADO", "Em Falta", 70, false);
    colEmFalta->SetKind(ui::ColumnKind::CheckBox);
    // Starts read-only; FormShow unlocks it when an order belongs to an entity of type 'E', and
    // shows it only if the company's parameters ask for lot numbers.
    colNrLote = coluna("colNrLote", "NUMERO_LOTE_PRODUTO", "Nr. Lote", 100, true);
    colQuantidade = coluna("colQuantidade", "QUANTIDADE_EXPEDIDO", "Quantidade", 100, false);
    colPeso = coluna("colPeso", "QUANTIDADE_PESO", "Peso", 100, false);
    colUnidade = coluna("colUnidade", "CODIGO_UNIDADE_MEDIDA", "Und", 50, true);
    colPesoBruto = coluna("colPesoBruto", "QUANTIDADE_PESO_BRUTO", "Peso Bruto", 100, true);
    // Ticking "Em Falta" takes effect at once: the quantities are adjusted and the row is posted
    // without waiting for the clerk to leave it.
    grdFamiliaGrupoDBTableView1->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
      if (c != colEmFalta) return;
      ui::Dispatch(this, [this] {
        EmFaltaAlterado(Q_Item_Pedido.FieldByName("CANCELADO").Value());
        // EmFaltaAlterado leaves the row alone when the value is neither 0 nor 1, and then there
        // may be nothing to post.
        if (Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Post();
      });
    };
  }
  TabPedidoSemLeitorBralmira = new ui::TabSheet(this, "TabPedidoSemLeitorBralmira", PageControl1);
  TabPedidoSemLeitorBralmira->SetCaption("Pedido Sem Leitor");
  {
    auto* rodape = new ui::Panel(this, "pnlTotaisBralmira", TabPedidoSemLeitorBralmira);
    rodape->SetAlign(ui::Align::Bottom);
    rodape->SetHeight(48);
    rotulo("lblTotalBralmira", "Total", rodape, 8, 4, 60);
    rotulo("lblUndBralmira", "Und", rodape, 70, 4, 120);
    rotulo("lblPesoBralmira", "Peso", rodape, 200, 4, 120);
    txtTotalPedidoUnidade = valor("txtTotalPedidoUnidade", rodape, 70, 20, 60);
    txtTotalPedidoUnidade->SetHint("Total Pedido Unidade");
    txtTotalExpedidoUnidade = valor("txtTotalExpedidoUnidade", rodape, 132, 20, 60);
    txtTotalExpedidoUnidade->SetHint("Total Expedido Unidade");
    txtTotalPedidoPeso = valor("txtTotalPedidoPeso", rodape, 200, 20, 80);
    txtTotalPedidoPeso->SetHint("Total Pedido Peso");
    txtTotalExpedidoPeso = valor("txtTotalExpedidoPeso", rodape, 284, 20, 80);
    txtTotalExpedidoPeso->SetHint("Total Expedido Peso");
    grdBralmira = new ui::GridTableView(this, "grdBralmira", TabPedidoSemLeitorBralmira);
    grdBralmira->SetAlign(ui::Align::Client);
    grdBralmira->SetDataSource(&DS_ItensSemLeitorBralmira);
    grdBralmira->SetEditable(true);
    // The clerk types just the gross weight, titled "Expedido (Kg)", and the quantity. Net weight
    // and packaging are worked out from these two when the row is posted.
    struct Col {
      const char* campo;
      const char* titulo;
      int largura;
      bool edita;
    } cols[] = {{"SEQUENCIAL_PEDIDO", "Pedido", 70, false},          {"CODIGO_PRODUTO", "Produto", 80, false},
                {"DESCRICAO_PRODUTO", "Descrição", 260, false},       {"DESCRICAO_TIPO_UNIDADE_MEDIDA", "Und.", 50, false},
                {"QUANTIDADE_PEDIDO", "Qtd. Pedido", 90, false},      {"PESO_BRUTO", "Expedido (Kg)", 100, true},
                {"QUANTIDADE_EXPEDIDA", "Quantidade", 90, true},      {"PESO_EMBALAGEM", "Peso Embalagem", 100, false}};
    for (const Col& c : cols) {
      auto* col = new ui::GridColumn(this, std::string("colBralmira_") + c.campo, grdBralmira, c.campo);
      col->SetCaption(c.titulo);
      col->SetWidth(c.largura);
      col->SetReadOnly(!c.edita);
      // The number of decimals depends on the unit of the row, not on the column, so the text is
      // built for each record: three decimals for 'P', none for the others.
      if (std::string(c.campo) == "QUANTIDADE_PEDIDO")
        col->OnGetDisplayText = [](ui::GridColumn*, const ui::GridRecord& r, std::string& t) {
          t = TextoQuantidadePedido(Texto(r.Value("TIPO_UNIDADE_MEDIDA")), Numero(r.Value("QUANTIDADE_PEDIDO")));
        };
    }
  }
  TabSheet2 = new ui::TabSheet(this, "TabSheet2", PageControl1);
  TabSheet2->SetCaption("Fretes por Pedido");
  TabSheet2->SetTabVisible(false);
  TabFreteAutomatico = new ui::TabSheet(this, "TabFreteAutomatico", PageControl1);
  TabFreteAutomatico->SetCaption("Fretes por Pedido");
  TabFreteAutomatico->SetTabVisible(false);
  TabSheet3 = new ui::TabSheet(this, "TabSheet3", PageControl1);
  TabSheet3->SetCaption("Certificado Sanitário Nacional");
  {
    auto* barra = new ui::Panel(this, "pnlCertificado", TabSheet3);
    barra->SetAlign(ui::Align::Top);
    barra->SetHeight(32);
    btn_Adiciona = new ui::Button(this, "btn_Adiciona", barra);
    btn_Adiciona->SetCaption("&Adiciona");
    btn_Adiciona->SetBounds(6, 4, 90, 24);
    btn_excluir = new ui::Button(this, "btn_excluir", barra);
    btn_excluir->SetCaption("&Exclui");
    btn_excluir->SetBounds(100, 4, 90, 24);
    DBGrid2 = new ui::GridTableView(this, "DBGrid2", TabSheet3);
    DBGrid2->SetAlign(ui::Align::Client);
    DBGrid2->SetDataSource(&DS_Certificado);
    DBGrid2->SetEditable(true);
    auto* csn = new ui::GridColumn(this, "colCSN", DBGrid2, "CERTIFICADO_SANITARIO_NACIONAL");
    csn->SetCaption("CSN");
    csn->SetWidth(240);
    DBGrid2->OnColExit = [this](ui::GridView*, ui::GridColumn*) { ui::Dispatch(this, [this] { DBGrid2ColExit(DBGrid2); }); };
  }
  TabExpedicaoArmazem = new ui::TabSheet(this, "TabExpedicaoArmazem", PageControl1);
  TabExpedicaoArmazem->SetCaption("Expedição Armazém");
  B_importar = new ui::Button(this, "B_importar", TabExpedicaoArmazem);
  B_importar->SetBounds(6, 6, 90, 24);
  tbsTransporte = new ui::TabSheet(this, "tbsTransporte", PageControl1);
  tbsTransporte->SetCaption("Transporte");
  {
    pgcTransporte = new ui::PageControl(this, "pgcTransporte", tbsTransporte);
    pgcTransporte->SetAlign(ui::Align::Client);
    TBS_ProdPredominante = new ui::TabSheet(this, "TBS_ProdPredominante", pgcTransporte);
    TBS_ProdPredominante->SetCaption("Produto Predominante");
    tbsValePedagio = new ui::TabSheet(this, "tbsValePedagio", pgcTransporte);
    tbsValePedagio->SetCaption("Vale Pedágio");
    tbsValePedagio->SetTabVisible(false);
    tbsPagamentoFrete = new ui::TabSheet(this, "tbsPagamentoFrete", pgcTransporte);
    tbsPagamentoFrete->SetCaption("Pagamento Frete");
    tbsPagamentoFrete->SetTabVisible(false);
    QWidget* t = TBS_ProdPredominante;
    rotulo("lblProdPredominante", "Produto Predominante", t, 8, 8, 150);
    DBEProdPredominante = edit("DBEProdPredominante", "CODIGO_PRODUTO", t, 8, 24, 90);
    B_ProdPredominante = botao("B_ProdPredominante", t, 100, 24);
    DBText_ProdPredominante = texto("DBText_ProdPredominante", fonte, "DESCRICAO_PRODUTO_PREDOMINANTE", t, 128, 26, 320);
    rotulo("lblNCMTitulo", "NCM", t, 8, 52, 40);
    lblNCM = rotulo("lblNCM", "-", t, 50, 52, 120);
    rotulo("lblGTINTitulo", "GTIN", t, 180, 52, 40);
    lblGTIN = rotulo("lblGTIN", "", t, 222, 52, 160);
    rotulo("lblTipoCarga", "Tipo Carga", t, 8, 76);
    cmbTipoCarga = new ui::DBLookupComboBox(this, "cmbTipoCarga", t);
    cmbTipoCarga->SetBounds(8, 92, 260, 21);
    if (fonte) cmbTipoCarga->SetField(ui::BindField(fonte, "TIPO_CARGA"));
    rotulo("lblCEPInicial", "CEP Inicial", t, 280, 76);
    DBE_CEPInicial = edit("DBE_CEPInicial", "CEP_INICIAL", t, 280, 92, 90);
    B_CEPInicial = botao("B_CEPInicial", t, 372, 92);
    rotulo("lblCEPFinal", "CEP Final", t, 404, 76);
    DBE_CEPFinal = edit("DBE_CEPFinal", "CEP_FINAL", t, 404, 92, 90);
    B_CEPFinal = botao("B_CEPFinal", t, 496, 92);
  }
  tabRemessaFormacaoLote = new ui::TabSheet(this, "tabRemessaFormacaoLote", PageControl1);
  tabRemessaFormacaoLote->SetCaption("Remessa Formação Lote");
  tabRemessaFormacaoLote->SetTabVisible(false);
  TabExpedicaoArmazem->SetTabVisible(false);

  // --- the shared transport routine over the load list's row ------------------------------------
  if (F_Faturamento) {
    // Exists only if the billing screen was open when this one was built, so the handlers that use
    // it test the pointer first. It works on the same header row as this screen.
    transporte_ = std::make_unique<TTransporteRomaneio>(F_Faturamento->Q_Romaneio);
    transporte_->SomenteEmEdicao = false;
    transporte_->PreencheUfPlaca = false;
    transporte_->TripulacaoCompleta = false;
    transporte_->edtMotorista = DBEdit8;
    transporte_->AposVeiculoValido = [this] { AtualizaValoresTela(); };
  }

  // --- events ---------------------------------------------------------------------------
  OnShow = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  OnKeyPress = ui::KeyHandler(this, &TF_Faturamento_Detalhe_Romaneio::FormKeyPress);
  B_Grava->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_GravaClick);
  PageControl1->OnChange = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::PageControl1Change);
  // Pairs each edit with the routine that checks it on leaving; a new field with such a check only
  // needs a line here.
  struct Saida {
    ui::Control* c;
    void (TF_Faturamento_Detalhe_Romaneio::*fn)(ui::Component*);
  } saidas[] = {{DBEdit2, &TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit},
                {DBEdit7, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit},
                {DBEdit8, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit},
                {DBEdit9, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit},
                {DBE_Entregador2, &TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit},
                {DBEdit15, &TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit},
                {DBEdit13, &TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit},
                {cmbUF, &TF_Faturamento_Detalhe_Romaneio::cmbUFExit},
                {edtPedidoCTe, &TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit},
                {DBEProdPredominante, &TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit},
                {DBE_CEPInicial, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit},
                {DBE_CEPFinal, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit}};
  for (const Saida& s : saidas) s.c->OnExit = ui::Handler(this, s.fn);
  // Ties an edit to its look-up button, so that the button's click and the F3 key in the edit lead
  // to the same search.
  struct Pesquisa {
    ui::Control* edit;
    ui::SpeedButton* botao;
    void (TF_Faturamento_Detalhe_Romaneio::*fn)(ui::Component*);
  } pesquisas[] = {{DBEdit2, b_transportadora, &TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick},
                   {DBEdit7, b_veiculo, &TF_Faturamento_Detalhe_Romaneio::b_veiculoClick},
                   {DBEdit8, b_motorista, &TF_Faturamento_Detalhe_Romaneio::b_motoristaClick},
                   {DBEdit9, b_entregador, &TF_Faturamento_Detalhe_Romaneio::b_entregadorClick},
                   {DBE_Entregador2, b_entregador2, &TF_Faturamento_Detalhe_Romaneio::b_entregador2Click},
                   {DBEdit15, b_setor_entrega, &TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick},
                   {DBEdit13, btn_pesagem, &TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick},
                   {edtPedidoCTe, btnPesquisaPedidoCTe, &TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick}};
  for (const Pesquisa& p2 : pesquisas) {
    p2.botao->OnClick = ui::Handler(this, p2.fn);
    // The pointer is copied into a local for the lambda: the table lives only until the end of
    // this method, and a reference into it would dangle by the time a key is pressed.
    ui::SpeedButton* b = p2.botao;
    // F3 alone clicks the look-up button.
    p2.edit->OnKeyDown = [b](ui::Component*, int& key, int shift) {
      if (key == Qt::Key_F3 && shift == 0) b->Click();
    };
  }
  B_ProdPredominante->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick);
  B_CEPInicial->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick);
  B_CEPFinal->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick);
  btnObterPeso->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick);
  btn_Adiciona->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick);
  btn_excluir->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::btn_excluirClick);
  // The menu entries go through the buttons, so both ways share one handler.
  Adiciona1->OnClick = [this](ui::Component*) { btn_Adiciona->Click(); };
  Exclui1->OnClick = [this](ui::Component*) { btn_excluir->Click(); };
  b_ImportaPesos->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick);
  CheckBox1->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::CheckBox1Click);
  btnEncerrar->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick);
}

// --- routines of the screen -------------------------------------------------------------------

std::string TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const std::string& uf) {
  // Chooses the plate mask by state: "SP" gives the form with a blank after the letters, "lll
  // 9a99", while an empty or unknown state gives "lll9a99". The state is trimmed first, since the
  // list of states has a blank entry.
  if (Apara(uf).empty()) return "lll9a99";
  const db::Value brasil = Sessao().QueryValue(
      "SELECT CASE WHEN :UF IN ('AC', 'AL', 'AP', 'AM', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MT', 'MS', 'MG', 'PA',"
      " 'PB', 'PR', 'PE', 'PI', 'RJ', 'RN', 'RS', 'RO', 'RR', 'SC', 'SP', 'SE', 'TO') THEN 1 ELSE 0 END FROM DUAL",
      {{"UF", Apara(uf)}});
  return Numero(brasil) == 1 ? "lll 9a99" : "lll9a99";
}

void TF_Faturamento_Detalhe_Romaneio::ConfiguraTipoOperacaoTransportadora() {
  // The list is loaded just when the integration is switched on; otherwise the query stays closed
  // and the label and the box disappear together.
  const bool usa = Parametro(Q_Parametros, "ATIVAR_INTEGRACAO_MULTI_CTE") == 1;
  if (usa) {
    Q_TIpoOperacaoTransportadora.Close();
    Q_TIpoOperacaoTransportadora.Open();
    std::vector<ui::DBLookupComboBox::Entry> lista;
    for (Q_TIpoOperacaoTransportadora.First(); !Q_TIpoOperacaoTransportadora.Eof(); Q_TIpoOperacaoTransportadora.Next())
      lista.push_back({Q_TIpoOperacaoTransportadora.FieldByName("ID_TIPO_OPERACAO_TRANSP").AsString(),
                       Q_TIpoOperacaoTransportadora.FieldByName("DESCRICAO").AsString()});
    cmbTipoOperacao->SetList(std::move(lista));
  } else {
    Q_TIpoOperacaoTransportadora.Close();
  }
  lblTipoOperacao->SetVisible(usa);
  cmbTipoOperacao->SetVisible(usa);
}

// Locks the header once invoices exist. It goes through the components and judges each by its
// direct parent, so a control added to one of these panels is covered without further code, but
// one inside a new nested panel is not until that panel joins the list. It works both ways:
// without invoices the controls are made editable again.
void TF_Faturamento_Detalhe_Romaneio::BloqueiaControlesFaturados() {
  const bool livre = Numero(Valor("NOTAS_FISCAIS")) <= 0;
  // PanelNumeroRomaneio and PanelSetorEntrega sit inside Panel1 but must be named too, as only the
  // direct parent is compared.
  const std::vector<QWidget*> paineis = {Panel1, Panel2, Panel5, PanelNumeroRomaneio, PanelSetorEntrega};
  for (ui::Component* c : Components()) {
    auto* controle = dynamic_cast<ui::Control*>(c);
    if (!controle) continue;
    QWidget* pai = controle->Widget()->parentWidget();
    if (std::find(paineis.begin(), paineis.end(), pai) == paineis.end()) continue;
    if (dynamic_cast<ui::Edit*>(c) || dynamic_cast<ui::ComboBox*>(c)) {
      if (c == DBEdit1) continue;  // the number is never typed
      controle->SetColor(livre ? kCorJanela : ui::ReadOnlyColor());
      // Edits become read-only rather than disabled, while combo boxes and buttons are disabled.
      if (auto* e = dynamic_cast<ui::Edit*>(c)) e->SetReadOnly(!livre);
      if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) cb->SetEnabled(livre);
    } else if (dynamic_cast<ui::ButtonBase*>(c)) {
      controle->SetEnabled(livre);
    }
  }
  if (dbeHorarioLacre) dbeHorarioLacre->SetEnabled(livre);
}

void TF_Faturamento_Detalhe_Romaneio::ExibePedidoCTe(bool exibe) {
  lblPedidoCTe->SetVisible(exibe);
  edtPedidoCTe->SetVisible(exibe);
  btnPesquisaPedidoCTe->SetVisible(exibe);
}

void TF_Faturamento_Detalhe_Romaneio::AjustaAlturaTela() {
  // With pages the window is 770 high. Without them it is 460 plus the panels in sight: Panel2 and
  // Panel5 of 46 each make 552. The width may grow but does not fall below 1180, so visibility has
  // to be settled before this is called.
  int altura = 770;
  if (!PageControl1->Visible()) {
    altura = 460;
    if (Panel2->Visible()) altura += Panel2->Height();
    if (Panel5->Visible()) altura += Panel5->Height();
  }
  SetClientSize(std::max(width(), 1180), altura);
}

// The carrier qualifies when both of its MDF-e flags are 1. Failing that, the company itself may
// be registered as a carrier: it is found by tax number, compared by digits only so that
// punctuation does not matter, and needs the same two flags. A company code of 0 or less ends the
// search after the first test.
bool TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMdfe(double codigoEmpresa, double transportadora) {
  db::Statement q = Sessao().Prepare(
      "SELECT NVL(MDFE_GERAR, 0), NVL(GERA_MDFE_AUTOMATICO, 0) FROM TALVO_VEN.TRANSPORTADORA"
      " WHERE SEQUENCIAL_TRANSPORTADORA = :t");
  q.BindAll({{"t", transportadora}});
  if (q.Step() && Numero(q.Column(0)) == 1 && Numero(q.Column(1)) == 1) return true;
  if (codigoEmpresa <= 0) return false;
  db::Statement e = Sessao().Prepare(
      "SELECT NVL(T.MDFE_GERAR, 0), NVL(T.GERA_MDFE_AUTOMATICO, 0) FROM TALVO_VEN.TRANSPORTADORA T"
      "  JOIN TALVO_FIS.EMPRESA E ON TALVO.SO_NUMERO(E.CGC) = TALVO.SO_NUMERO(T.CGC) WHERE E.CODIGO_EMPRESA = :e");
  e.BindAll({{"e", codigoEmpresa}});
  return e.Step() && Numero(e.Column(0)) == 1 && Numero(e.Column(1)) == 1;
}

// Empty when the product is unknown or has no fiscal classification; the callers show "-" in that
// case.
std::string TF_Faturamento_Detalhe_Romaneio::CodigoNcmProduto(const std::string& codigoProduto) {
  const db::Value ncm = Sessao().QueryValue(
      "SELECT CF.CODIGO_NCM FROM TALVO_VEN.PRODUTO P"
      "  JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
      " WHERE P.CODIGO_PRODUTO = :c AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) > 0",
      {{"c", codigoProduto}});
  return Texto(ncm);
}

std::string TF_Faturamento_Detalhe_Romaneio::CodigoGtinProduto(const std::string& codigoProduto, double codigoEmpresa) {
  // The material's own bar code first, then an EAN of the company inside a
  // registered range for the product's number, then any EAN the company gave
  // the material of that code.
  const db::Value ean = Sessao().QueryValue(
      "SELECT /*DB# 9944*/ NVL((SELECT MAX(M.CODIGO_BARRA) FROM TALVO_VEN.PRODUTO P"
      "                           JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
      "                          WHERE P.CODIGO_PRODUTO = :codigo AND M.TIPO_MATERIAL = 'M'"
      "                            AND NVL(M.PADRAO_CODIGO_BARRA, ' ') <> 'UI'),"
      "        NVL((SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM TALVO_VEN.PRODUTO_EAN PE, TALVO_MAT.EAN_HOMOLOGADO EH"
      "              WHERE PE.CODIGO_EMPRESA = :empresa AND PE.NATUREZA = 'P'"
      "                AND PE.CODIGO_PRODUTO = TALVO.SO_NUMERO(:codigo)"
      "                AND NVL(PE.PADRAO_CODIGO_BARRA, ' ') <> 'UI' AND NVL(EH.PADRAO_CODIGO_BARRA, ' ') <> 'UI'"
      "                AND LENGTH(TRIM(PE.CODIGO_EAN)) = EH.PADRAO"
      "                AND TRIM(PE.CODIGO_EAN) BETWEEN"
      "                    EH.CONTRATO || LPAD(TO_CHAR(EH.FAIXA_PRODUTO_INICIAL), LEAST(EH.PADRAO - LENGTH(EH.CONTRATO), 6), '0')"
      "                AND EH.CONTRATO || LPAD(TO_CHAR(EH.FAIXA_PRODUTO_FINAL), LEAST(EH.PADRAO - LENGTH(EH.CONTRATO), 6), '0')"
      "                    || '9'),"
      "            (SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM TALVO_VEN.PRODUTO_EAN PE"
      "              WHERE PE.CODIGO_EMPRESA = :empresa AND PE.NATUREZA = 'M'"
      "                AND PE.CODIGO_PRODUTO = TALVO.SO_NUMERO(:codigo)"
      "                AND NVL(PE.PADRAO_CODIGO_BARRA, ' ') <> 'UI'))) EAN FROM DUAL",
      {{"codigo", codigoProduto}, {"empresa", codigoEmpresa}});
  return Texto(ean);
}

// Rounds halves to the even neighbour: 2.345 gives 2.34 and 2.355 gives 2.36.
double TF_Faturamento_Detalhe_Romaneio::ArredondaCasas(int casas, double valor) {
  const double escala = std::pow(10.0, casas);
  // Binary fractions can miss an exact half by a hair after scaling. Cutting to 15 significant
  // digits restores it, so 2.345 × 100 is seen as 234.5 and the test for a half below works.
  const double x = db::RoundSignificant(valor * escala, 15);
  // halves to the even neighbour
  double r = std::nearbyint(x);
  // Away from an exact half there is just one nearest whole number, so the ordinary rounding
  // applies.
  if (std::fabs(x - std::trunc(x)) != 0.5) r = std::round(x);
  return r / escala;
}

std::string TF_Faturamento_Detalhe_Romaneio::TextoQuantidadePedido(const std::string& tipoUnidade, double quantidade) {
  return db::FormatFloat(tipoUnidade == "P" ? ",0.000" : ",0", quantidade);
}

// --- showing the screen -----------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::EditaRomaneio() {
  db::Query& r = Romaneio();
  // A row already in edit or insert is left as it is, so this can be called before each write to
  // the header without losing what was typed.
  if (r.State() != db::DataSetState::Edit && r.State() != db::DataSetState::Insert) r.Edit();
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaAposAcao(const std::string& oque,
                                                       const std::function<void()>& atualiza) noexcept {
  // For the refresh that follows an action already carried out: its failure is reported as a
  // failed refresh and does not reach the caller, who might take it for a failure of the action.
  // Since the method is noexcept, anything that escaped would end the program, hence the outer
  // catch around the message itself.
  try {
    try {
      atualiza();
    } catch (const ui::EAbort&) {
      // a check of the refresh has told the clerk already
    } catch (const std::exception& e) {
      ui::MessageDlg("Não foi possível atualizar " + oque + ": " + e.what() +
                         "\nFeche e abra o romaneio novamente para ver o que está gravado.",
                     ui::mtError, ui::mbOK);
    }
  } catch (...) {
    // the message itself failed: nothing more can reach the clerk from here
  }
}

void TF_Faturamento_Detalhe_Romaneio::FormShow(ui::Component* sender) {
  // Throws right here if the billing screen is not open, before anything on this screen has been
  // changed.
  TF_Faturamento& fat = Faturamento();
  db::Query& rom = Romaneio();
  const db::Value seqRomaneio = Valor("SEQUENCIAL_ROMANEIO");
  const db::Value empresaRomaneio = Valor("CODIGO_EMPRESA");

  dbePlacaVeiculo->SetEditMask(MascaraPlaca(Texto(Valor("UF_PLACA"))));
  if (db::Field* horario = rom.FindField("HORARIO_LACRE")) HorarioLacreEmHorasMinutos(*horario);
  // Blanks appear as '_' and the colon stays in the text, which is what the handler set on the
  // field strips and looks for.
  dbeHorarioLacre->SetEditMask("!90:00;1;_");
  pgc_dados_gerais->SetActivePage(TBS_dados_gerais);
  vCodigoModalidadeFrete = static_cast<int>(Numero(Valor("CODIGO_MODALIDADE_FRETE")));
  FirstTabField = DBEdit2;
  if (PageControl1->PageCount() > 0) PageControl1->SetActivePageIndex(0);
  // The vehicle at opening is kept in two places, here and in transporte_. The vehicle handlers
  // copy it across before and after each check so that the two agree.
  vCodigoVeiculoOld = Numero(Valor("CODIGO_VEICULO"));
  if (transporte_) transporte_->vCodigoVeiculoOld = vCodigoVeiculoOld;
  TF_DetailGrid2::FormShow(sender);
  // A load list with invoices keeps its header.
  const bool semNotas = Numero(Valor("NOTAS_FISCAIS")) <= 0;
  for (ui::Panel* painel : {Panel1, Panel2, Panel5}) painel->SetEnabled(semNotas);
  B_importar->SetEnabled(fat.cbPendentes->Checked());
  // Makes the first credit load of this showing refresh the replicated history again.
  vExecutouAtualizacaoLimiteCredCliente = false;
  // Close, set the parameters, open: a new parameter value counts only from the next open, so the
  // queries below follow the same pattern.
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(empresaRomaneio);
  Q_Parametros.Open();
  Q_ParametrosExportacao.Close();
  // The company loaded in the billing screen goes first; the load list's own company is used only
  // when that query is closed or empty.
  Q_ParametrosExportacao.ParamByName("CODIGO_EMPRESA")
      .SetValue(fat.Q_Empresa.Active() && !fat.Q_Empresa.IsEmpty() ? fat.Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()
                                                                   : empresaRomaneio);
  Q_ParametrosExportacao.Open();
  Q_Funcionario.Close();
  Q_Funcionario.Open();
  Q_Certificado.Close();
  Q_Certificado.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(seqRomaneio);
  Q_Certificado.Open();
  // The freight queries are the freight tab's; the weighing of the plate:
  Q_Pesagem.Close();
  Q_Pesagem.ParamByName("PLACA").SetValue(Valor("PLACA_VEICULO"));
  Q_Pesagem.ParamByName("CODIGO_EMPRESA").SetValue(empresaRomaneio);
  // The weighing may be from the day of departure or the day before: a departure on the 10th at
  // 14:00 is cut to the 10th and searches the 9th and the 10th.
  const double saida = std::floor(Numero(Valor("DATA_SAIDA")));
  Q_Pesagem.ParamByName("DATA_INICIAL").SetAsDateTime(saida - 1);
  Q_Pesagem.ParamByName("DATA_FINAL").SetAsDateTime(saida);
  Q_Pesagem.Open();
  MASK_CNPJ = Texto(LeConfiguracao("MASCARA_CNPJ"));
  // Reset on each showing, since the screen object can be shown for another load list. While it is
  // true, posting an item does not work out the gross weight.
  v_pedido_exportacao = false;
  // Foreign plates do not fit the Brazilian pattern, so going over to export drops the three plate
  // masks and sets the flag in one step.
  auto semMascaras = [this] {
    for (ui::DBEdit* e : {dbePlacaVeiculo, dbePlacaCarreta, dbePlacaCarreta2}) e->SetEditMask("");
    v_pedido_exportacao = true;
  };
  // Parametro gives 0 when the company has no row, which also differs from 55 and so counts as
  // foreign.
  if (Parametro(Q_Parametros, "CODIGO_PAIS") != 55) semMascaras();
  ConfiguraTipoOperacaoTransportadora();
  Q_Cliente.Close();
  Q_Cliente.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(seqRomaneio);
  Q_Cliente.Open();
  if (!Q_Cliente.IsEmpty()) {
    Q_Cliente.First();
    // The caption follows the first order only; other limit types leave the caption as it was.
    const std::string tipo = Texto(Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").Value());
    if (tipo == "P") lblLimitePedido->SetCaption("Limite p/ Pedido");
    if (tipo == "D") lblLimitePedido->SetCaption("Limite p/ Dia");
    for (; !Q_Cliente.Eof(); Q_Cliente.Next())
      if (Texto(Q_Cliente.FieldByName("TIPO_ENTIDADE").Value()) == "E") {
        semMascaras();
        colNrLote->SetReadOnly(false);
      }
  }
  if (Q_ParametrosExportacao.Active() && !Q_ParametrosExportacao.IsEmpty()) {
    const std::string mascara = Texto(Q_ParametrosExportacao.FieldByName("MASCARA_NUMERO_CONTAINER").Value());
    // Without a mask of the company's own the container number stays free text.
    if (!mascara.empty()) dbeNumeroContainer->SetEditMask(mascara);
  }
  if (Valor("ID_PESAGEM").IsNull()) {
    dbePlacaVeiculo->SetEnabled(true);
    cmbUF->SetEnabled(true);
  } else {
    // With a weighing linked, plate and state come from it and are not typed. If the plate is
    // still blank, the exit routine of the weighing field is run to fetch it.
    dbePlacaVeiculo->SetEnabled(false);
    cmbUF->SetEnabled(false);
    if (Apara(Texto(Valor("PLACA_VEICULO"))).empty()) {
      try {
        DBEdit13Exit(DBEdit13);
      } catch (const ui::EAbort&) {
        // the check showed its message; the screen opens anyway
      }
    }
  }
  if (fat.frete) {
    ConfiguraFrete();
  } else {
    // Must run before AbreItens below, so that the items are read with the imported weights
    // already in them.
    if (Parametro(Q_Parametros, "IMPORTA_PESOS_PEDIDO") == 1) ImportaPesosPedido();
    Panel2->SetVisible(true);
    GroupBox4->SetVisible(true);
    b_ImportaPesos->SetVisible(true);
    TabSheet2->SetTabVisible(false);
    TabFreteAutomatico->SetTabVisible(false);
    TBS_frete->SetTabVisible(false);
    b_CalcularFrete->SetVisible(false);
    b_FecharFrete->SetVisible(false);
    PanelSetorEntrega->SetVisible(false);
    // Decides further down which of the two item tabs is shown.
    vRamoAtividade = Texto(BuscaCampo("TALVO_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", empresaRomaneio));
  }
  vMetodoExpedicao = Texto(LeConfiguracao("metodo_expedicao"));
  vUtilizaReplicacaoDados = LeConfiguracao("utiliza_replicacao_dados");
  // Replicated limits are optional: if the setting is null or cannot be read, 0 makes
  // CarregaCreditoCliente use the live figures, and the screen still opens.
  try {
    vUtilizaLimiteCreditoRpl = BuscaCampo("TALVO_VEN.PARAMETROS", "utiliza_limite_credito_rpl", "codigo_empresa",
                                          db::Value(static_cast<double>(EmpresaAtual())));
    if (vUtilizaLimiteCreditoRpl.IsNull()) vUtilizaLimiteCreditoRpl = db::Value(0.0);
  } catch (...) {
    vUtilizaLimiteCreditoRpl = db::Value(0.0);
  }
  // The credit figures, the lock on the columns and the import controls below all look at the
  // current item, so the items have to be open by now.
  AbreItens();
  AtualizaItensSemLeitorBralmira();
  const bool temItens = !Q_Item_Pedido.IsEmpty();
  CheckBox1->SetVisible(temItens && !fat.frete);
  b_ImportaPesos->SetVisible(temItens && !fat.frete);
  Q_Container.Close();
  Q_Container.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(seqRomaneio);
  Q_Container.Open();
  if (!Q_Container.IsEmpty()) {
    Panel5->SetVisible(true);
    Q_Container.First();
    // The container of the orders is copied into the header, which puts the load list in edit just
    // by opening the screen; the value is stored with the next save.
    EditaRomaneio();
    rom.FieldByName("NUMERO_CONTAINER").SetValue(Q_Container.FieldByName("NUMERO_CONTAINER").Value());
  } else {
    Panel5->SetVisible(Texto(LeConfiguracao("CODIGO_PAIS_EMPRESA")) == "5860");
  }
  const bool csn = Parametro(Q_Parametros, "UTILIZA_CONTROLE_CSN") == 1 && !fat.frete;
  TabSheet3->SetTabVisible(csn);
  lblCarregamento->SetVisible(csn);
  dbeCarregamento->SetVisible(csn);
  const bool selo = Parametro(Q_Parametros, "UTILIZA_SELO_FISCAL") == 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{lblSeloFiscal, dbeSeloFiscalNumero, dbeSeloFiscalDigito,
                                                            lblSerie, dbeSeloFiscalSerie})
    c->SetVisible(selo);
  // Needs the open items, from which the client is taken, and the choice between live and
  // replicated limits made above.
  CarregaCreditoCliente();
  // Runs the carrier check as if the clerk had left the field, which settles the CT-e controls and
  // the transport tab. A refusal must not keep the screen from opening.
  try {
    DBEdit2Exit(DBEdit2);
  } catch (const ui::EAbort&) {
  }
  const std::string local = Texto(Valor("LOCAL_EXPEDICAO"));
  TabExpedicaoArmazem->SetTabVisible(local == "A" || local == "M");
  Q_Romaneio.Close();
  Q_Romaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(seqRomaneio);
  Q_Romaneio.Open();
  if (TabExpedicaoArmazem->TabVisible()) AplicaEstadoImportacao();
  // Where the plate is asked for at expedition and a weighing is linked, weighing and plate are
  // fixed here and shown in the read-only colour.
  if (Parametro(fat.Q_Parametros, "SOLICITA_PLACA_EXPEDICAO") == 1 && !Valor("ID_PESAGEM").IsNull()) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit13, btn_pesagem, dbePlacaVeiculo, cmbUF}) {
      c->SetEnabled(false);
      c->SetColor(ui::ReadOnlyColor());
    }
  }
  usuario = UsuarioAtual();
  Q_PermissaoFuncionario.Close();
  Q_PermissaoFuncionario.ParamByName("usuario").SetValue(db::Value(usuario));
  Q_PermissaoFuncionario.Open();
  // Both quantities need an explicit permission: a user without a row in the query, or with a null
  // flag, gets the fields disabled and grey.
  const bool ganchos = Parametro(Q_PermissaoFuncionario, "PERMITE_INF_QTDE_GANCHOS_ROMAN") != 0;
  const bool pallets = Parametro(Q_PermissaoFuncionario, "PERMITE_INF_QTDE_PALLET_ROMAN") != 0;
  dbeQuantidadeGancho->SetEnabled(ganchos);
  dbeQuantidadeGancho->SetColor(ganchos ? kCorJanela : QColor(240, 240, 240));
  dbeQuantidadePallet->SetEnabled(pallets);
  dbeQuantidadePallet->SetColor(pallets ? kCorJanela : QColor(240, 240, 240));
  Q_UF.Close();
  Q_UF.Open();
  {
    std::vector<std::string> ufs;
    // Trimming turns the blank entry of the query into an empty string.
    for (Q_UF.First(); !Q_UF.Eof(); Q_UF.Next()) ufs.push_back(Apara(Q_UF.FieldByName("UF").AsString()));
    cmbUF->SetItems(ufs);
    cmbUF->Refresh();
  }
  // Typing the gross weight is allowed when the first item's product asks for it; otherwise it is
  // computed on posting.
  colPesoBruto->SetReadOnly(!(Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
                              Numero(Q_Item_Pedido.FieldByName("INF_PESO_BRUTO_FECHA_ROMANEIO").Value()) != 0));
  // In freight mode the freight set-up decided it by the orders and the payer.
  if (!fat.frete) vReterICMSFrete = Parametro(Q_Parametros, "RETENCAO_ICMS_FRETE") == 1;
  colNrLote->SetVisible(Parametro(Q_Parametros, "INF_NUMERO_LOTE_PRODUTO") == 1);
  Q_ModalidadePadrao.Close();
  // Without parameters the version falls back to "3.10", which limits the list to the codes named
  // in the query.
  Q_ModalidadePadrao.ParamByName("VERSAO_XML_NFE")
      .SetValue(Q_Parametros.IsEmpty() ? db::Value("3.10") : Q_Parametros.FieldByName("VERSAO_XML_NFE").Value());
  Q_ModalidadePadrao.Open();
  {
    std::vector<ui::DBLookupComboBox::Entry> lista;
    for (Q_ModalidadePadrao.First(); !Q_ModalidadePadrao.Eof(); Q_ModalidadePadrao.Next())
      lista.push_back({Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").AsString(),
                       Q_ModalidadePadrao.FieldByName("DESC_MODALIDADE").AsString()});
    cmbModalidadeFrete->SetList(std::move(lista));
    if (Valor("CODIGO_MODALIDADE_FRETE").IsNull() && !Q_ModalidadePadrao.IsEmpty()) {
      Q_ModalidadePadrao.First();
      cmbModalidadeFrete->setCurrentIndex(0);
    }
  }
  // Item tabs by the orders that ship without reader.
  TabPedidoSemLeitor->SetTabVisible(false);
  TabPedidoSemLeitorBralmira->SetTabVisible(false);
  // One item with shipping mode 'B' in one order of the load list is enough to show an item tab.
  const bool semLeitor =
      Sessao()
          .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :r"
                      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO IP"
                      "                WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'B')",
                      {{"r", seqRomaneio}})
          .AsInteger() > 0;
  if (semLeitor) {
    // Exactly one of the two item tabs appears, chosen by the company's line of business.
    if (vRamoAtividade != "OUTR")
      TabPedidoSemLeitor->SetTabVisible(true);
    else
      TabPedidoSemLeitorBralmira->SetTabVisible(true);
  }
  if ((TabPedidoSemLeitor->TabVisible() || TabPedidoSemLeitorBralmira->TabVisible()) && !fat.frete)
    GroupBox4->SetVisible(true);
  // With no tab left to show, the page control is hidden as a whole, and AjustaAlturaTela then
  // shrinks the window.
  bool algumaAba = false;
  for (int i = 0; i < PageControl1->PageCount(); ++i) algumaAba = algumaAba || PageControl1->Page(i)->TabVisible();
  PageControl1->SetVisible(algumaAba);
  AjustaAlturaTela();
  // The carrier check above decided whether this tab is visible, so its lists and defaults are
  // loaded just for carriers that need it.
  if (tbsTransporte->TabVisible()) {
    Q_TipoCarga.Close();
    Q_TipoCarga.Open();
    std::vector<ui::DBLookupComboBox::Entry> lista;
    for (Q_TipoCarga.First(); !Q_TipoCarga.Eof(); Q_TipoCarga.Next())
      lista.push_back({Q_TipoCarga.FieldByName("CODIGO").AsString(),
                       Q_TipoCarga.FieldByName("CODIGO").AsString() + " - " + Q_TipoCarga.FieldByName("DESCRICAO").AsString()});
    cmbTipoCarga->SetList(std::move(lista));
    const std::string produto = Apara(Texto(Valor("CODIGO_PRODUTO")));
    if (!produto.empty()) {
      const std::string ncm = CodigoNcmProduto(produto);
      lblNCM->SetCaption(ncm.empty() ? "-" : ncm);
      // The company chosen in the billing screen goes first; 0 there means that none is chosen,
      // and the load list's company is used.
      lblGTIN->SetCaption(CodigoGtinProduto(produto, fat.EmpresaCombo() > 0 ? fat.EmpresaCombo()
                                                                            : Numero(empresaRomaneio)));
    }
    PreencheDadosTransporte();
    PageControl1->SetActivePage(tbsTransporte);
  }
  // The items come first when they are there.
  AtualizaRemessaFormacaoLote();
  if (TabPedidoSemLeitor->TabVisible())
    PageControl1->SetActivePage(TabPedidoSemLeitor);
  else if (TabPedidoSemLeitorBralmira->TabVisible())
    PageControl1->SetActivePage(TabPedidoSemLeitorBralmira);
  BloqueiaControlesFaturados();
  // The carrier check is run again now that the item tabs have their final state, because it also
  // works out the visibility of the page control and the height of the window.
  try {
    DBEdit2Exit(DBEdit2);
  } catch (const ui::EAbort&) {
  }
  Foca(DBEdit2);
  grdFamiliaGrupoDBTableView1->FullExpand();
  // A load list that already has a billing date can be neither closed nor reopened from here.
  btnEncerrar->SetEnabled(Valor("DATA_FATURAMENTO").IsNull());
  AbrePagamentoFrete();
  AplicaEstadoEncerramento(Texto(Valor("NUMERO_LACRE")));
  // Goes by the caption of btnEncerrar, so it has to run after whatever sets that caption.
  HabilitaColunasItem();
  ui::Application::ProcessMessages();
}

void TF_Faturamento_Detalhe_Romaneio::HabilitaColunasItem() {
  // The caption of the button doubles as the state: "&Fechar Romaneio" means that the load list is
  // still open. Changing these captions, even by an accent or the ampersand, would change which
  // columns can be edited here and in Q_Item_PedidoAfterScroll.
  bool edita = btnEncerrar->Caption() == "&Fechar Romaneio";
  if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
      Numero(Q_Item_Pedido.FieldByName("VENDA_EXPORTACAO_INDIRETA").Value()) == 1) {
    // An indirect export item is locked as soon as it is tied to an export, whatever the state of
    // the load list.
    const bool exportado =
        Sessao()
            .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = :i",
                        {{"i", Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()}})
            .AsInteger() > 0;
    edita = !exportado && btnEncerrar->Caption() != "&Reabrir Romaneio";
  }
  for (ui::GridColumn* c : {colQuantidade, colPeso, colEmFalta}) c->SetReadOnly(!edita);
}

void TF_Faturamento_Detalhe_Romaneio::ImportaPesosPedido() {
  // Copies the proposed weights into the items when the screen opens. The updates go straight to
  // the tables and not through Q_Item_Pedido, so no credit check runs for them.
  Q_ImportaItensPedido.Close();
  Q_ImportaItensPedido.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_ImportaItensPedido.Open();
  for (Q_ImportaItensPedido.First(); !Q_ImportaItensPedido.Eof(); Q_ImportaItensPedido.Next()) {
    auto v = [this](const char* c) { return Q_ImportaItensPedido.FieldByName(c).Value(); };
    // The conditions on weight and shipped quantity let only untouched items through. Opening the
    // screen again therefore does not overwrite weights that were typed or imported before.
    Sessao().ExecuteWith(
        "UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :peso, QUANTIDADE_PESO_BRUTO = :bruto,"
        " QUANTIDADE_EXPEDIDO = :expedido, EXPEDIDO = 1"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :item AND NVL(QUANTIDADE_PESO, 0) = 0 AND NVL(QUANTIDADE_EXPEDIDO, 0) = 0"
        "   AND MODO_EMBARQUE = 'B'",
        {{"peso", v("QUANTIDADE_PESO")},
         {"bruto", v("QUANTIDADE_PESO_BRUTO")},
         {"expedido", v("QUANTIDADE_EXPEDIDO")},
         {"item", v("SEQUENCIAL_ITEM_PEDIDO")}});
    // An order counts as shipped once none of its items has EXPEDIDO = 0. The test is repeated
    // after each item, so the one after the order's last item sees the final state.
    Sessao().ExecuteWith(
        "UPDATE TALVO_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :p"
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :p AND I.EXPEDIDO = 0)",
        {{"p", v("SEQUENCIAL_PEDIDO")}});
  }
}

void TF_Faturamento_Detalhe_Romaneio::PageControl1Change(ui::Component*) {
  // Coming to the transport tab starts on its first page with a freshly read list of cargo types;
  // the other tabs need nothing.
  if (PageControl1->ActivePage() != tbsTransporte) return;
  pgcTransporte->SetActivePage(TBS_ProdPredominante);
  Q_TipoCarga.Close();
  Q_TipoCarga.Open();
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TDetailGridBase::FormClose(sender, action);
  // The base may have refused the closing; the screen then stays open and the item in edit must be
  // left alone.
  if (action == ui::CloseAction::None) return;
  // A half-typed item is saved on closing. This runs the same credit checks as any post, so it can
  // end in a refusal.
  if (Q_Item_Pedido.Active() && Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Post();
  dbePlacaVeiculo->SetEditMask("");
}

void TF_Faturamento_Detalhe_Romaneio::FormKeyPress(ui::Component* sender, char16_t& key) {
  // Enter in the last column of the certificate grid opens the next certificate. The key is set to
  // 0 so that it is not handled a second time.
  if (key == u'\r' && PageControl1->ActivePage() == TabSheet3 && DBGrid2->Focused() &&
      DBGrid2->FocusedColumnIndex() == DBGrid2->ColumnCount() - 1) {
    btn_Adiciona->Click();
    DBGrid2->SetFocusedColumnIndex(0);
    key = 0;
    return;
  }
  TDetailGridBase::FormKeyPress(sender, key);
}

// --- items and the client's credit ------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AbreItens() {
  // Reopening is the way to change the load list. LOCAL_EXPEDICAO may be null, which the statement
  // turns into a blank.
  Q_Item_Pedido.Close();
  Q_Item_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_Item_Pedido.ParamByName("LOCAL_EXPEDICAO").SetValue(Valor("LOCAL_EXPEDICAO"));
  Q_Item_Pedido.Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterOpen(db::DataSet& d) {
  d.FieldByName("QUANTIDADE_EXPEDIDO").DisplayFormat = ",0.00";
  // The quantity to bill follows the shipped quantity as it is typed; only
  // unticking "Em Falta" sets it apart (back to the item's own quantity).
  d.FieldByName("QUANTIDADE_EXPEDIDO").OnChange = [&d](db::Field& f) {
    // The captured data set is Q_Item_Pedido itself, which holds this field, so the reference
    // stays good for as long as the handler can be called.
    d.FieldByName("QUANTIDADE_FATURAR").SetValue(f.Value());
  };
  for (const char* c : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO"})
    d.FieldByName(c).DisplayFormat = ",0.000";
  AtualizaTotalItens();
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens() {
  // Q_TotalItem's AfterOpen moves the new totals to the labels, so nothing more is needed here.
  Q_TotalItem.Close();
  Q_TotalItem.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_TotalItem.Open();
}

void TF_Faturamento_Detalhe_Romaneio::ExibeCreditoRede() {
  // The network's figures are shown when the client has a head office and is not marked to ignore
  // its limit. Both sets of labels receive the same five credit values; what differs is the limit
  // per order, the client's own or the highest found at the head office.
  const bool rede = !Apara(Texto(Q_Item_Pedido.FieldByName("CGC_MATRIZ").Value())).empty() &&
                    Numero(Q_Item_Pedido.FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").Value()) != 1;
  lblColunaRede->SetVisible(rede);
  txtLimitePedidoRede->SetVisible(rede);
  lblColunaCliente->SetVisible(!rede);
  txtLimitePedidoCliente->SetVisible(!rede);
  for (int i = 0; i < 5; ++i) {
    txtRede[i]->SetVisible(rede);
    txtCliente[i]->SetVisible(!rede);
  }
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterScroll(db::DataSet& d) {
  // An empty result has no current row to read the rules from.
  if (d.IsEmpty()) return;
  ExibeCreditoRede();
  const bool emFalta = Numero(d.FieldByName("CANCELADO").Value()) == 1;
  // Read-only is a property of the whole column while the rule depends on the row, so it has to be
  // set anew on each move to another item.
  const bool edita = !emFalta && btnEncerrar->Caption() != "&Reabrir Romaneio";
  for (ui::GridColumn* c : {colQuantidade, colPeso, colEmFalta}) c->SetReadOnly(!edita);
}

void TF_Faturamento_Detalhe_Romaneio::EmFaltaAlterado(const db::Value& cancelado) {
  db::Query& q = Q_Item_Pedido;
  const double v = Numero(cancelado);
  // Acts on a clear 0 or 1 only. A null or other value changes nothing on the row and just brings
  // the column locks up to date.
  if (!cancelado.IsNull() && (v == 1 || v == 0)) {
    if (q.State() != db::DataSetState::Edit) q.Edit();
    q.FieldByName("CANCELADO").SetValue(db::Value(v));
    if (v == 1) {
      for (const char* c : {"QUANTIDADE_FATURAR", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE"})
        q.FieldByName(c).SetAsFloat(0);
      // An item out of stock counts as dealt with: EXPEDIDO 1 keeps it from holding back its
      // order, which is seen as shipped only when no item has 0.
      q.FieldByName("EXPEDIDO").SetAsFloat(1);
      q.FieldByName("ROTULO").SetAsString("CANCELADO");
    } else {
      q.FieldByName("ROTULO").Clear();
      // Unticking restores the ordered quantity and the quantity to bill from QUANTIDADE_ORIGINAL.
      // With an original 12 both go back to 12, while shipped quantity and weight stay at 0 until
      // typed again, so the item is once more not shipped.
      q.FieldByName("EXPEDIDO").SetAsFloat(0);
      q.FieldByName("QUANTIDADE_FATURAR").SetValue(q.FieldByName("QUANTIDADE_ORIGINAL").Value());
      q.FieldByName("QUANTIDADE").SetValue(q.FieldByName("QUANTIDADE_ORIGINAL").Value());
    }
    return;
  }
  Q_Item_PedidoAfterScroll(q);
}

// Asks the database function for the gross weight of the current item from its product, weight and
// shipped quantity, the last passed as boxes with 0 pieces. The result is set on the row but not
// posted.
void TF_Faturamento_Detalhe_Romaneio::CalculaPesoBrutoItem() {
  db::Query& q = Q_Item_Pedido;
  if (!q.Active()) return;
  if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert) q.Edit();
  q.FieldByName("QUANTIDADE_PESO_BRUTO")
      .SetValue(Sessao().QueryValue(
          "SELECT TALVO_VEN.PESO_BRUTO_PRODUTO(:sequencial_produto, :peso, :quantidade_peca, :quantidade_caixa) FROM DUAL",
          {{"sequencial_produto", q.FieldByName("SEQUENCIAL_PRODUTO").Value()},
           {"peso", q.FieldByName("QUANTIDADE_PESO").Value()},
           {"quantidade_peca", 0},
           {"quantidade_caixa", q.FieldByName("QUANTIDADE_EXPEDIDO").Value()}}));
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalPedido() {
  db::Query& q = Q_Item_Pedido;
  // Sums the stored rows of the order, so the item being posted still counts with its old value.
  // Q_Item_PedidoBeforePost replaces that part right afterwards.
  const db::Value total = Sessao().QueryValue(
      std::string("SELECT NVL(SUM(ROUND(") + kValorFechamento +
          ", 2)), 0) FROM TALVO_VEN.ITEM_PEDIDO IP"
          "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
          " WHERE IP.SEQUENCIAL_PEDIDO = :p",
      {{"p", q.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
  q.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").SetValue(total);
}

// Prepares the row and decides whether it may be saved: gross weight, item value and order total
// first, then the limits, which read those fresh totals. An abort here stops the post before
// anything is written.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost(db::DataSet& d) {
  auto f = [&d](const char* c) -> db::Field& { return d.FieldByName(c); };
  // The gross weight is left as typed for export orders and for products that ask for it to be
  // entered.
  if (!v_pedido_exportacao && Numero(f("INF_PESO_BRUTO_FECHA_ROMANEIO").Value()) == 0) CalculaPesoBrutoItem();
  AtualizaTotalPedido();
  // Unit items are valued by units shipped, except when the product is measured in KG; everything
  // else is valued by weight.
  const bool porUnidade =
      Texto(f("TIPO_UNIDADE_MEDIDA").Value()) == "U" && Texto(f("CODIGO_UNIDADE_MEDIDA").Value()) != "KG";
  const double valor = (porUnidade ? Numero(f("QUANTIDADE_EXPEDIDO").Value()) : Numero(f("QUANTIDADE_PESO").Value())) *
                       Numero(f("VALOR_UNITARIO").Value());
  if (valor > 0) f("VALOR_ITEM_PEDIDO_FECHAMENTO").SetAsFloat(ArredondaCasas(2, valor));
  // Takes the item's old value out of the stored total and puts the new one in. If the order has
  // 500.00 stored, of which this item makes 100.00, and it now weighs 30 kg at 4.00, the new total
  // is 500 + 120 - 100 = 520.00.
  const double novoTotal =
      Numero(f("VALOR_TOTAL_PEDIDO_FECHAMENTO").Value()) + valor - Numero(f("VALOR_ITEM_PEDIDO_FECHAMENTO").OldValue());
  f("VALOR_TOTAL_PEDIDO_FECHAMENTO").SetAsFloat(novoTotal);
  // In that example 520.00 less the total loaded before gives 20.00, the amount by which the order
  // grows.
  const double pendente = ArredondaCasas(2, novoTotal - Numero(f("VALOR_TOTAL_PEDIDO_FECHAMENTO").OldValue()));
  // The limits are checked only when the order grows. Lowering a weight or a quantity can thus be
  // saved even for a client already over the limit.
  const bool verifica =
      d.State() == db::DataSetState::Insert || (d.State() == db::DataSetState::Edit && pendente > 0);
  if (!verifica) return;
  // Closed so that the checks below load the figures afresh and do not judge by those of an
  // earlier item.
  Q_Credito_Cliente.Close();
  Q_Cliente.Close();
  Q_Cliente.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_Cliente.Open();
  std::string tipoLimite;
  if (!Q_Cliente.IsEmpty()) {
    Q_Cliente.First();
    tipoLimite = Texto(Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").Value());
    if (tipoLimite == "P") lblLimitePedido->SetCaption("Limite p/ Pedido");
    if (tipoLimite == "D") lblLimitePedido->SetCaption("Limite p/ Dia");
  }
  // Shows the warning and aborts, so the first limit that is exceeded ends the checks.
  auto recusa = [](const std::string& texto) {
    Application->MessageBox(texto, ".:: Advertência ::.", ui::MB_ICONWARNING);
    ui::Abort();
  };
  if (UltrapassouLimiteCreditoCliente(pendente)) recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
  // Just type 'D' is judged by day. An empty or other type falls under the limit per order, which
  // does nothing when that limit is 0.
  if (tipoLimite != "D") {
    if (UltrapassouLimitePedido(pendente)) recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
  } else if (UltrapassouLimiteDia(pendente)) {
    recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
  }
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost(db::DataSet& d) {
  db::Database* base = Q_Item_Pedido.GetDatabase();
  // If a transaction is already running, whoever started it decides on commit or rollback; this
  // method ends only one that it opened itself.
  const bool propria = !base->InTransaction();
  if (propria) base->StartTransaction();
  try {
    d.ApplyUpdates();
    if (propria && base->InTransaction()) base->Commit();
  } catch (...) {
    if (propria && base->InTransaction()) base->Rollback();
    // The error goes on to the caller, and the lines below are skipped: the change remains pending
    // in the cache and the figures are not refreshed as if it had been saved.
    throw;
  }
  // Clears the cache of changes only after the database has taken them; otherwise the next post
  // would send them again.
  d.CommitUpdates();
  AtualizaTotalItens();
  // The saved item changes the client's debt, so the replicated history has to be refreshed once
  // more on the next load.
  vExecutouAtualizacaoLimiteCredCliente = false;
  CarregaCreditoCliente();
}

void TF_Faturamento_Detalhe_Romaneio::CarregaCreditoCliente() {
  // Starts by closing, and leaves the query closed when there are no items or the client is not
  // found. Callers must test Active before reading a figure.
  Q_Credito_Cliente.Close();
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
  const db::Value cliente = Q_Item_Pedido.FieldByName("CODIGO_CLIENTE").Value();
  if (BuscaCampo("TALVO_FIN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", cliente).IsNull()) return;
  // Bundles the opening of the query, since it is needed on two ways out: after a failed refresh
  // and at the normal end. It does not run by itself; Abre has to be called.
  struct AbreNoFim {
    TF_Faturamento_Detalhe_Romaneio& t;
    db::Value cliente;
    void Abre() {
      db::Query& q = t.Q_Credito_Cliente;
      q.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
      // Only the replicated statement has this parameter, so it is looked up and skipped when
      // missing.
      if (db::QueryParam* p = q.Params().FindParam("sequencial_pedido"))
        p->SetAsFloat(Numero(t.Q_Item_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value()));
      q.ParamByName("sequencial_categoria_pedido")
          .SetValue(t.Q_Item_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
      q.Open();
    }
  } fim{*this, cliente};
  if (Numero(vUtilizaLimiteCreditoRpl) != 1) {
    Q_Credito_Cliente.SQL().SetText(SqlCreditoPadrao());
  } else {
    Q_Credito_Cliente.SQL().SetText(SqlCreditoReplicado());
    // The refresh is costly and runs once; FormShow and the saving of an item clear the flag to
    // ask for another.
    if (!vExecutouAtualizacaoLimiteCredCliente && !Apara(Texto(cliente)).empty()) {
      try {
        db::Database* base = &DataModule_Library->Database1;
        // The parameters are created on the first use and kept for the later calls.
        if (SP_AtualizaHistCredito.ParamCount() == 0) {
          SP_AtualizaHistCredito.Params().CreateParam(db::FieldType::Float, "P_CODIGO_CLIENTE");
          SP_AtualizaHistCredito.Params().CreateParam(db::FieldType::Float, "P_ATUALIZOU",
                                                      db::ParamDirection::InputOutput);
          SP_AtualizaHistCredito.Params().CreateParam(db::FieldType::Float, "P_EMPRESA_LOCAL");
        }
        if (!SP_AtualizaHistCredito.Prepared()) SP_AtualizaHistCredito.Prepare();
        SP_AtualizaHistCredito.ParamByName("P_CODIGO_CLIENTE").SetValue(cliente);
        SP_AtualizaHistCredito.ParamByName("P_EMPRESA_LOCAL")
            .SetValue(Q_Item_Pedido.FieldByName("CODIGO_EMPRESA").Value());
        // Tries up to three times until the procedure reports 1 in P_ATUALIZOU. An exception is
        // followed by a pause of 1000 ms, while an answer other than 1 leads straight to the next
        // try.
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
          // Each try commits only a transaction it started itself: what the
          // screen has pending (an item being saved) is not committed by it.
          const bool propria = !base->InTransaction();
          if (propria) base->StartTransaction();
          bool feito = false;
          try {
            // Reset before each call so that an answer left from the former try is not taken for
            // this one's.
            SP_AtualizaHistCredito.ParamByName("P_ATUALIZOU").SetAsInteger(0);
            SP_AtualizaHistCredito.ExecProc();
            feito = Numero(SP_AtualizaHistCredito.ParamByName("P_ATUALIZOU").Value()) == 1;
            if (propria && base->InTransaction()) base->Commit();
          } catch (const std::exception&) {
            if (propria && base->InTransaction()) base->Rollback();
            // the replicated history stays as it was; the next try comes after a pause
            if (Espera) Espera(1000);
          }
          if (feito) break;
        }
      } catch (...) {
        // A failure outside the tries, for instance on preparing the procedure, is marked as done
        // so that it is not met again on each load. The last known figures are opened before the
        // error goes on.
        vExecutouAtualizacaoLimiteCredCliente = true;
        fim.Abre();
        throw;
      }
      // Set even if none of the tries succeeded: the figures then come from the newest history
      // row, along with its own note on how current it is.
      vExecutouAtualizacaoLimiteCredCliente = true;
    }
  }
  fim.Abre();
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteCreditoCliente(double valorPendente) {
  // Live figures are read again for each check, whereas replicated ones are reused while the query
  // is open.
  if (!Q_Credito_Cliente.Active() || Numero(vUtilizaLimiteCreditoRpl) == 0) CarregaCreditoCliente();
  // A client without a credit row is not held back.
  if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty()) return false;
  const double disponivel = Numero(Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").Value());
  Q_Categoria.Close();
  Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
      .SetValue(Q_Item_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
  Q_Categoria.Open();
  // Three things must come together: the order's category blocks by limit, the client is marked
  // for blocking, and the growth is greater than what is available. With 1,500.00 available, a
  // growth of 1,500.00 passes and 1,500.01 is refused.
  return Parametro(Q_Categoria, "BLOQUEIO_POR_LIMITE") == 1 &&
         Numero(Q_Credito_Cliente.FieldByName("BLOQUEIO_LIMITE_CLIENTE").Value()) == 1 && valorPendente > disponivel;
}

// The order limit L of the client; a failure to read it stops the post with
// its error rather than switching the limits off.
static double LimitePedido(TF_Faturamento_Detalhe_Romaneio& t) {
  // Loads the figures only if they are closed. A client without figures gives 0, which the callers
  // take as having no limit.
  if (!t.Q_Credito_Cliente.Active()) t.CarregaCreditoCliente();
  if (!t.Q_Credito_Cliente.Active() || t.Q_Credito_Cliente.IsEmpty()) return 0;
  return Numero(t.Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO").Value());
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido(double) {
  const double limite = LimitePedido(*this);
  if (limite <= 0) return false;
  // Compares the whole order, using the total that Q_Item_PedidoBeforePost has just set on the
  // row; that is why the pending amount in the parameter is not needed.
  return Numero(Q_Item_Pedido.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").Value()) > limite;
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(double valorPendente) {
  Q_Pedidos_Dia.Close();
  Q_Pedidos_Dia.ParamByName("P_CODIGO_CLIENTE").SetValue(Q_Item_Pedido.FieldByName("CODIGO_CLIENTE").Value());
  Q_Pedidos_Dia.ParamByName("P_SEQUENCIAL_PEDIDO").SetValue(Q_Item_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
  Q_Pedidos_Dia.ParamByName("P_DATA_EMISSAO").SetValue(Q_Item_Pedido.FieldByName("DATA_EMISSAO").Value());
  Q_Pedidos_Dia.Open();
  const double dia = Numero(Q_Pedidos_Dia.FieldByName("VALOR_TOTAL").Value());
  const double limite = LimitePedido(*this);
  if (limite <= 0) return false;
  // The day's other orders already at or past the limit leave no room at all.
  if (limite - dia <= 0) return true;
  // With a limit of 5,000 and 3,000 in the day's other orders, 2,000 is left: 1,800 in VALOR_TOTAL
  // plus 150 pending passes, plus 250 does not. Using up exactly 2,000 is still allowed.
  return limite - dia < Numero(Q_Item_Pedido.FieldByName("VALOR_TOTAL").Value()) + valorPendente;
}

void TF_Faturamento_Detalhe_Romaneio::ReabreItensSemLeitorBralmira() {
  // Remembers the item before closing, since a reopened query starts at its first row. With no row
  // to remember, the cursor simply stays there.
  const db::Value item = Q_ItensSemLeitorBralmira.Active() && !Q_ItensSemLeitorBralmira.IsEmpty()
                             ? Q_ItensSemLeitorBralmira.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()
                             : db::Value();
  Q_ItensSemLeitorBralmira.Close();
  Q_ItensSemLeitorBralmira.ParamByName("sequencial_romaneio").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_ItensSemLeitorBralmira.Open();
  if (!item.IsNull()) Q_ItensSemLeitorBralmira.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaItensSemLeitorBralmira() {
  // Does nothing unless the tab is both visible and the active page, so the loop below does not
  // rewrite items that the clerk is not looking at.
  if (!TabPedidoSemLeitorBralmira->TabVisible() || PageControl1->ActivePage() != TabPedidoSemLeitorBralmira) return;
  Q_ItensSemLeitorBralmira.Close();
  Q_ItensSemLeitorBralmira.ParamByName("sequencial_romaneio").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_ItensSemLeitorBralmira.Open();
  Q_TotalItensBralmira.Close();
  Q_TotalItensBralmira.ParamByName("sequencial_romaneio").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_TotalItensBralmira.Open();
  // Counted before the loop because each post reads the rows again while the number of lines stays
  // the same.
  const int linhas = Q_ItensSemLeitorBralmira.RecordCount();
  for (int i = 1; i <= linhas; ++i) {
    Q_ItensSemLeitorBralmira.SetRecNo(i);
    // Edit and post without a change is deliberate: it drives each line through the before and
    // after handlers, which work out the weights, write them and set the order's flag. A line with
    // a quantity of 0 or less is refused there, which ends the loop with its message.
    Q_ItensSemLeitorBralmira.Edit();
    Q_ItensSemLeitorBralmira.Post();  // reopens the items, back on this one
  }
  Q_TotalItensBralmira.First();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorBralmiraBeforePost(db::DataSet& d) {
  d.FieldByName("PESO_EXPEDIDO").SetValue(d.FieldByName("PESO_BRUTO").Value());
  const double quantidade = Numero(d.FieldByName("QUANTIDADE_EXPEDIDA").Value());
  // A null quantity counts as 0 and is refused too. Nothing has been written at this point, so the
  // abort leaves the item as it was.
  if (quantidade <= 0) {
    ui::MessageDlg("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!", ui::mtWarning,
                   ui::mbOK);
    ui::Abort();
  }
  const double peso = Numero(d.FieldByName("PESO_BRUTO").Value());
  const db::Value item = d.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
  // Packaging is weighed for the quantity just typed, not for the stored one; a product without
  // packaging gives 0.
  const db::Value embalagem = Sessao().QueryValue(
      "SELECT nvl((:quantidade * e.peso), 0) FROM TALVO_VEN.ITEM_PEDIDO IP"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      "  LEFT JOIN TALVO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM"
      " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :item",
      {{"quantidade", quantidade}, {"item", item}});
  // Splits the typed gross weight: 22 kg with 4 packages of 0.5 kg give 20 kg net and 22 kg gross.
  // With a weight of 0 the quantity itself, 4, is stored as both weights. The quantity to bill
  // follows the shipped one.
  Sessao().ExecuteWith(
      "UPDATE TALVO_VEN.ITEM_PEDIDO SET quantidade_peso = decode(:peso, 0, :quantidade, (:peso - :peso_embalagem)),"
      " quantidade_expedido = :quantidade, quantidade_faturar = :quantidade,"
      " quantidade_peso_bruto = decode(:peso, 0, :quantidade, :peso)"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :item",
      {{"peso", peso}, {"quantidade", quantidade}, {"peso_embalagem", Numero(embalagem)}, {"item", item}});
  // Read again after the update so that the footer includes this item.
  Q_TotalItensBralmira.Close();
  Q_TotalItensBralmira.ParamByName("sequencial_romaneio").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_TotalItensBralmira.Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorBralmiraAfterPost(db::DataSet& d) {
  d.CommitUpdates();  // the statement before the post wrote the item
  const db::Value pedido = d.FieldByName("SEQUENCIAL_PEDIDO").Value();
  // Wraps the statement of the grid, so that the count covers the same items that the clerk sees,
  // narrowed to one order.
  Q_VerificaItensSemLeitorBralmira.SQL().SetText(
      std::string("SELECT COUNT(*) TOTAL, SUM(CASE WHEN V.EXPEDIDO = 1 THEN 1 ELSE 0 END) TOTAL_EXPEDIDO FROM (") +
      kSqlItensBralmira + ") V WHERE V.SEQUENCIAL_PEDIDO = :sequencial_pedido");
  Q_VerificaItensSemLeitorBralmira.Close();
  Q_VerificaItensSemLeitorBralmira.ParamByName("sequencial_romaneio").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
  Q_VerificaItensSemLeitorBralmira.ParamByName("sequencial_pedido").SetAsFloat(Numero(pedido));
  Q_VerificaItensSemLeitorBralmira.Open();
  const double total = Numero(Q_VerificaItensSemLeitorBralmira.FieldByName("TOTAL").Value());
  const double expedidos = Numero(Q_VerificaItensSemLeitorBralmira.FieldByName("TOTAL_EXPEDIDO").Value());
  Q_Pedido.Close();
  Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
  Q_Pedido.Open();
  if (!Q_Pedido.IsEmpty()) {
    Q_Pedido.Edit();
    // An order with 3 items of which 2 are shipped gets 0, and with all 3 shipped it gets 1. The
    // flag can therefore also go back from 1 to 0.
    Q_Pedido.FieldByName("EXPEDIDO").SetAsFloat(total > expedidos ? 0 : 1);
    Q_Pedido.Post();
    Q_Pedido.ApplyUpdates();
    Q_Pedido.CommitUpdates();
  }
  // The weights were written by a separate statement and the grid's gross weight is computed in
  // SQL, so the rows have to be read again to show the stored state.
  ui::Dispatch(this, [this] { ReabreItensSemLeitorBralmira(); });
}

// --- header fields ---------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(ui::Component*) {
  if (!transporte_) return;
  // The check can end in an abort, as on a refusal; FormShow catches it, and in that case the tabs
  // keep their former state.
  const TTransportadoraRomaneio t = transporte_->SaidaTransportadora();
  ExibePedidoCTe(t.encontrada && t.geraConhecimento);
  const db::Value transportadora = Valor("SEQUENCIAL_TRANSPORTADORA");
  // The null test comes first and protects the conversion to a number behind it. The transport tab
  // is only for carriers that issue the MDF-e automatically.
  tbsTransporte->SetTabVisible(!transportadora.IsNull() &&
                               TransportadoraGeraMdfe(Numero(Valor("CODIGO_EMPRESA")), transportadora.AsFloat()));
  // Showing or hiding the transport tab can change whether any tab is left, so the page control
  // and the window height are settled again.
  bool algumaAba = false;
  for (int i = 0; i < PageControl1->PageCount(); ++i) algumaAba = algumaAba || PageControl1->Page(i)->TabVisible();
  PageControl1->SetVisible(algumaAba);
  AjustaAlturaTela();
  if (!Q_TipoCarga.Active()) Q_TipoCarga.Open();
  if (tbsTransporte->TabVisible()) PreencheDadosTransporte();
  AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(ui::Component*) {
  if (!transporte_) return;
  transporte_->vCodigoVeiculoOld = vCodigoVeiculoOld;
  // The destructor copies the vehicle back even when the check ends in an exception, so screen and
  // shared routine do not drift apart.
  struct Sincroniza {
    TF_Faturamento_Detalhe_Romaneio& t;
    ~Sincroniza() { t.vCodigoVeiculoOld = t.transporte_->vCodigoVeiculoOld; }
  } sincroniza{*this};
  transporte_->SaidaVeiculo();
  AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit(ui::Component*) {
  if (transporte_) transporte_->SaidaPessoa(TPessoaRomaneio::Motorista);
}
void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit(ui::Component*) {
  if (transporte_) transporte_->SaidaPessoa(TPessoaRomaneio::Entregador1);
}
void TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit(ui::Component*) {
  if (transporte_) transporte_->SaidaPessoa(TPessoaRomaneio::Entregador2);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(ui::Component*) {
  db::Query& r = Romaneio();
  // Leaving the field without having edited the load list must not write to the row, which would
  // not accept the values.
  if (r.State() != db::DataSetState::Edit) return;
  db::Statement q = Sessao().Prepare(
      "SELECT ID_SETOR_ENTREGA, DESCRICAO FROM TALVO_VEN.SETOR_ENTREGA WHERE CODIGO_SETOR_ENTREGA = :c");
  q.BindAll({{"c", Valor("CODIGO_SETOR_ENTREGA")}});
  const bool achou = q.Step();
  // An unknown code clears the id and the description without a message, so that the name of the
  // former sector does not stay beside a new code.
  r.FieldByName("ID_SETOR_ENTREGA").SetValue(achou ? q.Column(0) : db::Value());
  r.FieldByName("DESCRICAO_SETOR_ENTREGA").SetValue(achou ? q.Column(1) : db::Value());
  AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(ui::Component*) {
  const db::Value pesagem = Valor("ID_PESAGEM");
  // With no weighing the plate is typed by hand, so both fields are opened again.
  if (pesagem.IsNull()) {
    dbePlacaVeiculo->SetEnabled(true);
    cmbUF->SetEnabled(true);
    return;
  }
  std::string erros;
  const std::string recusa = ValidaPesagemRomaneio(erros, Numero(Valor("SEQUENCIAL_ROMANEIO")), pesagem.AsFloat());
  // A weighing that cannot be used here is explained and the routine ends without an abort,
  // leaving the plate untouched.
  if (!recusa.empty()) {
    ui::MessageDlg(recusa, ui::mtWarning, ui::mbOK);
    Foca(DBEdit13);
    return;
  }
  const std::string placa =
      Texto(BuscaCampo("TALVO_PEC.PESAGEM", "placa", "id_pesagem", pesagem, " nvl(cancelado,0)  = 0 "));
  // The look-up skips cancelled weighings, so a blank plate means a weighing that is unknown,
  // cancelled or without a plate.
  if (Apara(placa).empty()) Recusa("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!", ui::mtWarning);
  const std::string uf =
      Texto(BuscaCampo("TALVO_PEC.PESAGEM", "uf_placa", "id_pesagem", pesagem, " nvl(cancelado,0)  = 0 "));
  EditaRomaneio();
  Romaneio().FieldByName("PLACA_VEICULO").SetAsString(placa);
  if (uf.empty())
    Romaneio().FieldByName("UF_PLACA").Clear();
  else
    Romaneio().FieldByName("UF_PLACA").SetAsString(uf);
  // What came from the weighing is locked. A weighing without a state leaves the state box open
  // for the clerk to fill in.
  dbePlacaVeiculo->SetEnabled(Apara(placa).empty());
  cmbUF->SetEnabled(Apara(uf).empty());
}

void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(ui::Component*) {
  dbePlacaVeiculo->SetEditMask(MascaraPlaca(cmbUF->Text()));
}

void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(ui::Component*) {
  const db::Value cte = Valor("ID_CTE_PEDIDO");
  if (cte.IsNull()) return;
  const TVerificacaoPedidoCTe v = VerificaPedidoCTe(cte, Valor("SEQUENCIAL_TRANSPORTADORA"));
  // An empty message means that the CT-e order can be used.
  if (v.mensagem.empty()) return;
  // The confirmation flag changes just the kind of message box shown; the value is refused in both
  // cases.
  Recusa(v.mensagem, v.confirmacao ? ui::mtConfirmation : ui::mtInformation, edtPedidoCTe);
}

void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(ui::Component*) { ObtemPesoPesagem(); }

void TF_Faturamento_Detalhe_Romaneio::ObtemPesoPesagem() {
  // The net weight of the linked weighing goes entirely to the item the cursor is on, so the clerk
  // has to choose the item first.
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
  const db::Value pesagem = Valor("ID_PESAGEM");
  if (pesagem.IsNull()) {
    ui::MessageDlg("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor "
                   "verifique!",
                   ui::mtError, ui::mbOK);
    Foca(DBEdit13);
    return;
  }
  db::Statement q = Sessao().Prepare("SELECT PESO_LIQUIDO FROM TALVO_PEC.PESAGEM WHERE ID_PESAGEM = :p");
  q.BindAll({{"p", pesagem}});
  if (!q.Step()) {
    ui::MessageDlg("Atenção: A Pesagem informada não foi localizada. Por favor verifique!", ui::mtError, ui::mbOK);
    Foca(DBEdit13);
    return;
  }
  const db::Value peso = q.Column(0);
  // The row is left in edit, so the new weight is checked against the limits and stored when the
  // item is posted.
  if (Q_Item_Pedido.State() != db::DataSetState::Edit) Q_Item_Pedido.Edit();
  Q_Item_Pedido.FieldByName("QUANTIDADE_PESO").SetValue(peso);
  CalculaPesoBrutoItem();
}

// Fills in defaults for the transport data, in empty fields only, so that what the clerk typed is
// kept. EditaRomaneio is called just where there is something to write; otherwise opening the
// screen would put the load list in edit for nothing.
void TF_Faturamento_Detalhe_Romaneio::PreencheDadosTransporte() {
  TF_Faturamento& fat = Faturamento();
  db::Query& r = Romaneio();
  // These parameters are those of the billing screen's query, not of this screen's own
  // Q_Parametros, which has other columns.
  auto parametro = [&fat](const char* c) {
    const db::Field* f = fat.Q_Parametros.Active() && !fat.Q_Parametros.IsEmpty() ? fat.Q_Parametros.FindField(c)
                                                                                  : nullptr;
    return f ? f->Value() : db::Value();
  };
  const std::string tipoCarga = Apara(Texto(parametro("TIPO_CARGA")));
  if (!tipoCarga.empty() && Apara(Texto(Valor("TIPO_CARGA"))).empty()) {
    if (!Q_TipoCarga.Active()) Q_TipoCarga.Open();
    EditaRomaneio();
    r.FieldByName("TIPO_CARGA").SetAsString(tipoCarga);
  }
  const db::Value produto = parametro("SEQ_PRODUTO_PREDOMINANTE");
  if (!produto.IsNull() && Valor("SQ_PRODUTO_PREDOMINANTE").IsNull()) {
    EditaRomaneio();
    // The code must be on the row before the exit routine is called, since that routine reads it
    // from there to find description, NCM and GTIN.
    r.FieldByName("CODIGO_PRODUTO")
        .SetValue(BuscaCampo("TALVO_VEN.PRODUTO", "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", produto));
    r.FieldByName("SQ_PRODUTO_PREDOMINANTE").SetValue(produto);
    DBEProdPredominanteExit(DBEProdPredominante);
  }
  if (Numero(parametro("PREENCHER_CEP_AUTOMATICAMENTE")) == 1) {
    if (Apara(Texto(Valor("CEP_INICIAL"))).empty()) {
      // The start is where the company loads.
      const std::string cep = Apara(Texto(Valor("PRODUTO_PREDOMINANTE_CEP")));
      if (!cep.empty()) {
        EditaRomaneio();
        r.FieldByName("CEP_INICIAL").SetAsString(cep);
      }
    }
    if (Apara(Texto(Valor("CEP_FINAL"))).empty()) {
      // The route ends at the client of the first order by loading position; orders without a
      // position count as 0 and so come before the numbered ones.
      const db::Value cep = Sessao().QueryValue(
          "SELECT TALVO.SO_NUMERO(C.CEP) FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
          " WHERE P.SEQUENCIAL_ROMANEIO = :r ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO LIMIT 1",
          {{"r", Valor("SEQUENCIAL_ROMANEIO")}});
      if (!Apara(Texto(cep)).empty()) {
        EditaRomaneio();
        r.FieldByName("CEP_FINAL").SetValue(cep);
      }
    }
  }
}

void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(ui::Component*) {
  const std::string codigo = Apara(Texto(Valor("CODIGO_PRODUTO")));
  // A blank code is accepted and leaves the other product fields as they are.
  if (codigo.empty()) return;
  db::Statement q =
      Sessao().Prepare("SELECT DESCRICAO, SEQUENCIAL_PRODUTO FROM TALVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :c");
  q.BindAll({{"c", codigo}});
  db::Query& r = Romaneio();
  EditaRomaneio();
  if (!q.Step()) {
    ui::MessageDlg("Produto não encontrado. Por favor, verifique!", ui::mtError, ui::mbOK);
    // All traces of the product are removed together, so that no sequence or description of a
    // former product stays beside an empty code.
    for (const char* c : {"CODIGO_PRODUTO", "SQ_PRODUTO_PREDOMINANTE", "DESCRICAO_PRODUTO_PREDOMINANTE"})
      if (r.FindField(c)) r.FieldByName(c).Clear();
    lblNCM->SetCaption("-");
    lblGTIN->SetCaption("");
    Foca(DBEProdPredominante);
    // The abort also tells callers such as PreencheDadosTransporte to stop, as there is no product
    // to go on with.
    ui::Abort();
  }
  // The description is a display column that the header query may lack, hence the test.
  if (r.FindField("DESCRICAO_PRODUTO_PREDOMINANTE")) r.FieldByName("DESCRICAO_PRODUTO_PREDOMINANTE").SetValue(q.Column(0));
  r.FieldByName("SQ_PRODUTO_PREDOMINANTE").SetValue(q.Column(1));
  const std::string ncm = CodigoNcmProduto(codigo);
  lblNCM->SetCaption(ncm.empty() ? "-" : ncm);
  const double empresa = Faturamento().EmpresaCombo();
  lblGTIN->SetCaption(CodigoGtinProduto(codigo, empresa > 0 ? empresa : Numero(Valor("CODIGO_EMPRESA"))));
}

// Serves both postal codes. Blank is allowed; a code missing from the CEP table is cleared, and
// the abort stops whatever was to follow.
void TF_Faturamento_Detalhe_Romaneio::SaidaCep(const char* campo, ui::DBEdit* edit) {
  const std::string cep = Apara(Texto(Valor(campo)));
  if (cep.empty()) return;
  if (!BuscaCampo("TALVO_FIN.CEP", "CEP", "CEP", db::Value(cep)).IsNull()) return;
  ui::MessageDlg("CEP Inexistente. Por Favor, verifique!", ui::mtError, ui::mbOK);
  EditaRomaneio();
  Romaneio().FieldByName(campo).Clear();
  Foca(edit);
  ui::Abort();
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit(ui::Component*) { SaidaCep("CEP_INICIAL", DBE_CEPInicial); }
void TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit(ui::Component*) { SaidaCep("CEP_FINAL", DBE_CEPFinal); }

// --- look-ups ---------------------------------------------------------------------------------

namespace {

// Null stands for both a cancelled search and a search window that does not exist. The parameter
// resultado is the position of the column to return, such as 3 for the weighing's id in
// btn_pesagemClick.
db::Value PesquisaCriterios(const std::string& sql, int resultado, int coluna, int operador) {
  if (!F_PesquisaGlobal5) return db::Value();
  return F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, pgWordSearch, "");
}

// Returns the second column, so the statement passed in must put the code there, and it must
// filter by :wordsearch.
db::Value PesquisaPalavra(const std::string& sql) {
  if (!F_PesquisaGlobal) return db::Value();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  return F_PesquisaGlobal->Open();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick(ui::Component*) {
  Foca(DBEdit2);
  // The checks of the carrier field run only after a choice was made, exactly as if the number had
  // been typed.
  if (transporte_ && transporte_->PesquisaTransportadora(TPesquisaTransportadora::PorCriterios)) DBEdit2Exit(DBEdit2);
}

void TF_Faturamento_Detalhe_Romaneio::b_veiculoClick(ui::Component*) {
  Foca(DBEdit7);
  if (!transporte_) return;
  // Same exchange of the former vehicle as in DBEdit7Exit, again written back by a destructor in
  // case the search ends in an exception.
  transporte_->vCodigoVeiculoOld = vCodigoVeiculoOld;
  struct Sincroniza {
    TF_Faturamento_Detalhe_Romaneio& t;
    ~Sincroniza() { t.vCodigoVeiculoOld = t.transporte_->vCodigoVeiculoOld; }
  } sincroniza{*this};
  if (transporte_->PesquisaVeiculo()) AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::b_motoristaClick(ui::Component*) {
  Foca(DBEdit8);
  if (transporte_) transporte_->PesquisaPessoa(TPessoaRomaneio::Motorista);
}
void TF_Faturamento_Detalhe_Romaneio::b_entregadorClick(ui::Component*) {
  Foca(DBEdit9);
  if (transporte_) transporte_->PesquisaPessoa(TPessoaRomaneio::Entregador1);
}
void TF_Faturamento_Detalhe_Romaneio::b_entregador2Click(ui::Component*) {
  Foca(DBE_Entregador2);
  if (transporte_) transporte_->PesquisaPessoa(TPessoaRomaneio::Entregador2);
}

void TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick(ui::Component*) {
  Foca(DBEdit15);
  const db::Value r = PesquisaPalavra(
      "SELECT /*PRG# 4407*/ S.DESCRICAO \"Descrição\", S.CODIGO_SETOR_ENTREGA \"Código\""
      "  FROM TALVO_VEN.SETOR_ENTREGA S WHERE UPPER(S.DESCRICAO) LIKE :wordsearch ORDER BY 1");
  if (r.IsNull()) return;
  EditaRomaneio();
  Romaneio().FieldByName("CODIGO_SETOR_ENTREGA").SetValue(r);
  // Setting the code from a program does not leave the field, so its exit routine is called by
  // hand to fetch id and description.
  DBEdit15Exit(DBEdit15);
}

void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(ui::Component*) {
  Foca(DBEdit13);
  // The company is a number the screen holds, never typed text.
  const std::string empresa = db::FloatToStr(Numero(Valor("CODIGO_EMPRESA")));
  // Offers the company's weighings that have a tare and are not cancelled, with the newest first.
  const db::Value r = PesquisaCriterios(
      "SELECT /*PRG# 7918*/ P.PLACA \"Placa\", P.UF_PLACA \"UF\", P.ID_PESAGEM \"Pesagem\","
      "       P.DATA_TARA \"Data Pesagem Tara\", P.OBSERVACAO \"Observação\""
      "  FROM TALVO_PEC.PESAGEM P JOIN TALVO_PEC.CATEGORIA_PESAGEM C ON C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM"
      " WHERE P.CODIGO_EMPRESA = " + empresa +
          " AND NVL(P.TARA, 0) > 0 AND NVL(P.CANCELADO, 0) = 0"
          " AND P.DATA_CRIACAO BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE)"
          " ORDER BY P.ID_PESAGEM DESC",
      3, 1, 3);
  if (r.IsNull()) return;
  EditaRomaneio();
  Romaneio().FieldByName("ID_PESAGEM").SetValue(r);
  // The chosen weighing goes through the same check as a typed one before its plate is taken over.
  DBEdit13Exit(DBEdit13);
}

void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(ui::Component*) {
  Foca(edtPedidoCTe);
  const std::string empresa = db::FloatToStr(Numero(Valor("CODIGO_EMPRESA")));
  const std::string transportadora = db::FloatToStr(Numero(Valor("SEQUENCIAL_TRANSPORTADORA")));
  // Lists the company's CT-e orders that still have a balance, are in situation 'P' or 'A' and
  // were issued by the entity behind the chosen carrier. A load list without a carrier puts 0 into
  // the statement. Both values are numbers turned into text, so nothing typed gets into it.
  const db::Value r = PesquisaCriterios(
      "SELECT /*PRG# 4407*/ C.ID_CTE_PEDIDO \"Pedido\", C.DATA_EMISSAO \"Data Emissao\", E.NOME \"Emitente\","
      "       TALVO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) \"Saldo Pedido\""
      "  FROM TALVO_FIS.CTE_PEDIDO C JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_REMETENTE"
      " WHERE TALVO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) > 0 AND C.SITUACAO IN ('P', 'A')"
      "   AND C.CODIGO_EMPRESA = " + empresa +
          "   AND C.ID_REMETENTE = (SELECT T.ID_ENTIDADE FROM TALVO_VEN.TRANSPORTADORA T"
          "                          WHERE T.SEQUENCIAL_TRANSPORTADORA = " + transportadora + ")"
          " ORDER BY C.ID_CTE_PEDIDO",
      1, 2, 1);
  EditaRomaneio();
  Romaneio().FieldByName("ID_CTE_PEDIDO").SetValue(r);
  if (!r.IsNull()) edtPedidoCTeExit(edtPedidoCTe);
}

void TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick(ui::Component*) {
  Foca(DBEProdPredominante);
  const db::Value r = PesquisaCriterios(
      "SELECT /*PRG# 4407*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM TALVO_VEN.PRODUTO P", 1, 2, 1);
  if (r.IsNull()) return;
  EditaRomaneio();
  // Code and sequence are set together because they name the same product in two columns; the exit
  // routine then completes the description and the labels.
  Romaneio().FieldByName("CODIGO_PRODUTO").SetValue(r);
  Romaneio().FieldByName("SQ_PRODUTO_PREDOMINANTE")
      .SetValue(BuscaCampo("TALVO_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", r));
  DBEProdPredominanteExit(DBEProdPredominante);
}

void TF_Faturamento_Detalhe_Romaneio::PesquisaCep(const char* campo, ui::DBEdit* edit) {
  Foca(edit);
  const db::Value r = PesquisaCriterios(
      "SELECT /*PRG# 4407*/ C.CEP \"CEP\", C.LOGRADOURO \"Logradouro\" FROM TALVO_FIN.CEP C", 1, 1, 1);
  if (r.IsNull()) return;
  EditaRomaneio();
  Romaneio().FieldByName(campo).SetValue(r);
  // The chosen code passes the same check as a typed one.
  SaidaCep(campo, edit);
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick(ui::Component*) { PesquisaCep("CEP_INICIAL", DBE_CEPInicial); }
void TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick(ui::Component*) { PesquisaCep("CEP_FINAL", DBE_CEPFinal); }

// --- sanitary certificates ---------------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::EscreveCertificado(db::UpdateKind) {
  if (!Q_Certificado.UpdatesPending()) return false;
  db::Database* base = Q_Certificado.GetDatabase();
  const bool propria = !base->InTransaction();
  if (propria) base->StartTransaction();
  try {
    Q_Certificado.ApplyUpdates();
    if (propria && base->InTransaction()) base->Commit();
  } catch (...) {
    if (propria && base->InTransaction()) base->Rollback();
    throw;
  }
  // Reached only after a successful write; on an error the changes stay pending.
  Q_Certificado.CommitUpdates();
  return true;
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterInsert(db::DataSet& d) {
  // The key is drawn when the row is created, since the statements for insert, change and deletion
  // all identify the row by it.
  d.FieldByName("ID_ROMANEIO_CERTIFICADO").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_ROMANEIO_CERTIFICADO"));
  d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoBeforePost(db::DataSet& d) {
  // A blank row is dropped without a message: the grid opens a new row by itself, and one that was
  // left empty is not a mistake of the clerk.
  if (Apara(Texto(d.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value())).empty()) {
    d.Cancel();
    ui::Abort();
  }
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterPost(db::DataSet&) { EscreveCertificado(db::UpdateKind::Modify); }

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(ui::Component*) {
  Q_Certificado.Append();
  DBGrid2->SetFocusedColumnIndex(0);
  Foca(DBGrid2);
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(ui::Component*) {
  if (!Q_Certificado.Active() || Q_Certificado.IsEmpty()) {
    Application->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.", ui::MB_ICONWARNING);
    return;
  }
  // Writing the deletion is left to the query's AfterDelete handler.
  Q_Certificado.Delete();
}

void TF_Faturamento_Detalhe_Romaneio::DBGrid2ColExit(ui::Component*) {
  const auto estado = Q_Certificado.State();
  // Leaving the column stores a filled certificate straight away.
  if ((estado == db::DataSetState::Insert || estado == db::DataSetState::Edit) &&
      !Apara(Texto(Q_Certificado.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value())).empty())
    Q_Certificado.Post();
  // Opens the next line for quick typing. A blank line that is already waiting in insert is kept,
  // so empty rows do not pile up.
  if (Q_Certificado.State() != db::DataSetState::Insert) {
    Q_Certificado.Append();
  }
  DBGrid2->SetFocusedColumnIndex(0);
}

// --- save -------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(ui::Component* sender) {
  TF_Faturamento& fat = Faturamento();
  // With this integration layout and a planned route on the load list, carrier and driver become
  // mandatory. Recusa aborts, so nothing has been posted when one of them is missing.
  if (Texto(Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").Value()
                                                              : db::Value()) == "T" &&
      !Apara(Texto(Valor("POLYLINE_ROTEIRIZADOR"))).empty()) {
    if (Apara(DBEdit2->Text()).empty())
      Recusa("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens Trafegus!",
             ui::mtWarning);
    if (Apara(DBEdit8->Text()).empty())
      Recusa("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens Trafegus!",
             ui::mtWarning);
  }
  const std::string modalidade = std::to_string(vCodigoModalidadeFrete);
  // Only the first digit of the modality is compared. For 0 and 3 a driver, a vehicle and a
  // carrier must all be given, where null counts as 0 and so as missing.
  if (Parametro(Q_Parametros, "VALIDAR_TIPO_FRETE_ROMANEIO") == 1 && (modalidade[0] == '0' || modalidade[0] == '3') &&
      (Numero(Valor("CODIGO_MOTORISTA")) == 0 || Numero(Valor("CODIGO_VEICULO")) == 0 ||
       Numero(Valor("SEQUENCIAL_TRANSPORTADORA")) == 0)) {
    Application->MessageBox("Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste caso, os "
                            "campos, Motorista, Veículo e Transportadora são Obrigatórios. Verifique!",
                            "Atenção", ui::MB_ICONWARNING);
    ui::Abort();
  }
  // Set only after the checks above, so a refused save does not leave the flag on in the billing
  // screen.
  fat.grava_romaneio = true;
  // A blank certificate would be refused in Q_CertificadoBeforePost and its abort would stop the
  // whole save. It is removed beforehand: a new row is cancelled, an existing one is deleted.
  if (Q_Certificado.Active() && !Q_Certificado.IsEmpty() &&
      Apara(Texto(Q_Certificado.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Value())).empty()) {
    if (Q_Certificado.State() == db::DataSetState::Insert)
      Q_Certificado.Cancel();
    else
      Q_Certificado.Delete();
  }
  if (Q_Certificado.Active() &&
      (Q_Certificado.State() == db::DataSetState::Edit || Q_Certificado.State() == db::DataSetState::Insert))
    Q_Certificado.Post();
  // Typed values that were not yet posted are saved first. The item's limit checks run here, and a
  // refusal aborts before the base class saves the load list.
  if (PageControl1->ActivePage() == TabPedidoSemLeitor && Q_Item_Pedido.Active() &&
      Q_Item_Pedido.State() == db::DataSetState::Edit)
    Q_Item_Pedido.Post();
  if (PageControl1->ActivePage() == TabPedidoSemLeitorBralmira && Q_ItensSemLeitorBralmira.Active() &&
      Q_ItensSemLeitorBralmira.State() == db::DataSetState::Edit)
    Q_ItensSemLeitorBralmira.Post();
  AtualizaItensSemLeitorBralmira();
  // Comes last so that the header is saved only after its certificates and items have been
  // accepted.
  TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Faturamento_Detalhe_Romaneio::MostraValores() {
  // Labels are built after the queries; an open before that shows nothing yet.
  if (!txtValorTotal) return;
  auto texto = [](db::Query& q, const char* campo) {
    // A closed or empty query gives an empty text, which is how the labels are cleared when the
    // credit figures are closed.
    return q.Active() && !q.IsEmpty() ? q.FieldByName(campo).DisplayText() : std::string();
  };
  txtLimitePedidoCliente->SetCaption(texto(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO"));
  txtLimitePedidoRede->SetCaption(texto(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE"));
  // Same order as the captions in MontaTela: credit, tolerance, debt, pending orders, balance.
  const char* campos[5] = {"VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO",
                           "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"};
  // Both sets of labels are filled whichever is visible, so ExibeCreditoRede can switch between
  // them without loading anything.
  for (int i = 0; i < 5; ++i) {
    txtCliente[i]->SetCaption(texto(Q_Credito_Cliente, campos[i]));
    txtRede[i]->SetCaption(texto(Q_Credito_Cliente, campos[i]));
  }
  lblSituacaoAtualizacao->SetCaption(Apara(texto(Q_Credito_Cliente, "OBSERVACAO_ATUALIZACAO")));
  txtValorTotal->SetCaption(texto(Q_TotalItem, "VALOR_TOTAL"));
  txtTotalPedidoUnidade->SetCaption(texto(Q_TotalItensBralmira, "QUANTIDADE_PEDIDO_UND"));
  txtTotalPedidoPeso->SetCaption(texto(Q_TotalItensBralmira, "QUANTIDADE_PEDIDO_PESO"));
  txtTotalExpedidoUnidade->SetCaption(texto(Q_TotalItensBralmira, "QUANTIDADE_EXPEDIDO_UND"));
  txtTotalExpedidoPeso->SetCaption(texto(Q_TotalItensBralmira, "QUANTIDADE_EXPEDIDO_PESO"));
}
