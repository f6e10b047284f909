/*
 * Settles receivable titles and lists, corrects or cancels settlements already made. On the first
 * tab b_executaClick lists open titles by company, place and one criterion; b_baixarClick copies
 * the chosen ones into the session's work table through PropoeLinha and opens the dialog that fits
 * the letter of the settlement type. On the second tab Q_Baixa lists four kinds of settlement,
 * TipoLiquidacao tells them apart, and the detail, change, cancel and print actions branch on its
 * answer. Q_Recebimento_Titulo is shared: its SQL and update object are swapped for a task and put
 * back by guard objects. v_data_base and localRun_ carry the base date and the local company
 * between these steps.
 */
#include "finance/U_Recebimento_Titulo.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "finance/U_RRelatorioNotaPromissoria.h"
#include "finance/U_Recebimento_TituloSql.h"
#include "finance/U_Recebimento_Titulo_Banco.h"
#include "finance/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/U_Recebimento_Titulo_Cheque.h"
#include "finance/U_Recebimento_Titulo_Conversao.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"
#include "platform/db/OracleFunctions.h"

TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

namespace {

using recebimento_sql::kTiposUsaveis;

// Callers count on ui::Abort not returning: code after a call to Para runs as if the refused case
// could not reach it.
void Para(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// Cents by the database layer's decimal rule: 20,30 × 5 % is 1,02, not the binary 1,01.
double Centavos(double v) { return db::DecimalRound(v, 2); }

// A whole key gives bare digits, 12.0 becoming "12", fit for an IN list and for comparing with the
// keys of the lookup boxes. A value with a fraction falls back to the database layer's text.
std::string TextoChave(double v) {
  const auto i = static_cast<int64_t>(v);
  return static_cast<double>(i) == v ? std::to_string(i) : db::Value(v).AsString();
}

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Has no ORDER BY of its own, because the company list puts another SELECT and UNION ALL in front
// of it; each user adds the sort at the end. Only companies the user has permission for come back.
const char* kEmpresas =
    "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL NOME\n"
    "  FROM TALVO_FIS.EMPRESA WHERE TALVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n";
// The extra row carries code 0, which the DECODE conditions of the searches read as no
// restriction.
const char* kEmpresasTodas =
    "SELECT 0 CODIGO_EMPRESA, '(0) <Todas> ' NOME FROM DUAL UNION ALL\n";

// The settlements of a period, four kinds in one list.
const char* kBaixa =
    "SELECT X.*, SUM(X.VALOR) OVER () VALOR_TOTAL, COUNT(1) OVER () QUANTIDADE_TOTAL FROM (\n"
    " SELECT DISTINCT TRUNC(RF.DATA) DATA, RF.CODIGO_TIPO_BAIXA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO,\n"
    "        RF.VALOR_LIQUIDO VALOR, RF.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA,\n"
    "        T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE, TB.DESCRICAO DESCRICAO_HISTORICO\n"
    "   FROM TALVO_FIN.RECEBIMENTO_FATURA RF\n"
    "   JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER\n"
    "   JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA\n"
    "  WHERE TB.TIPO <> 'V' /*COMUM*/ AND TRUNC(RF.DATA) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)\n"
    " UNION\n"
    " SELECT DISTINCT TRUNC(M.DATA), RT.CODIGO_TIPO_BAIXA, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR, 0, 0,\n"
    "        M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0, H.DESCRICAO\n"
    "   FROM TALVO_FIN.RECEBIMENTO_TITULO RT\n"
    "   JOIN TALVO_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = RT.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "   LEFT JOIN TALVO_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
    "   JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
    "   JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RT.CODIGO_TIPO_BAIXA\n"
    "  WHERE T.VALOR_RECEBIDO IS NOT NULL /*COMUM*/ AND TRUNC(RT.DATA) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)\n"
    " UNION\n"
    " SELECT DISTINCT TRUNC(CH.DATA), RC.CODIGO_TIPO_BAIXA, 'P R E', TO_CHAR(CH.NUMERO_CHEQUE), CH.VALOR, 0, 0, 0,\n"
    "        CH.SEQUENCIAL_CHEQUE_PRE, TB.DESCRICAO\n"
    "   FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE RC\n"
    "   JOIN TALVO_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE\n"
    "   JOIN TALVO_FIN.CHEQUE_PRE CH ON CH.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\n"
    "   JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER\n"
    "   JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA\n"
    "  WHERE T.VALOR_RECEBIDO IS NOT NULL /*COMUM*/ AND TRUNC(RC.DATA) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)\n"
    " UNION\n"
    " SELECT DISTINCT TRUNC(C.DATA), RF.CODIGO_TIPO_BAIXA, 'CONV.', TO_CHAR(C.SEQUENCIAL_CONVERSAO),\n"
    "        (SELECT SUM(D.VALOR) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER ID\n"
    "           JOIN TALVO_FIN.TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO\n"
    "          WHERE ID.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO),\n"
    "        C.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS'\n"
    "   FROM TALVO_FIN.CONVERSAO_TITULO_RECEBER C\n"
    "   JOIN TALVO_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO\n"
    "   JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\n"
    "   JOIN TALVO_FIN.RECEBIMENTO_FATURA RF ON RF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA\n"
    "  WHERE TB.TIPO = 'V' /*COMUM*/ AND TRUNC(C.DATA) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)\n"
    ") X WHERE X.CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA, 0, X.CODIGO_TIPO_BAIXA, :TIPO_BAIXA)\n"
    " ORDER BY X.DATA";
// Each kind: types usable here, titles of the company and local company.
const char* kComum =
    "AND TB.RECEBER = 1 AND TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1"
    " AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)"
    " AND TRUNC(T.CODIGO_EMPRESA_LOCAL) = DECODE(:LOCAL, 0, TRUNC(T.CODIGO_EMPRESA_LOCAL), :LOCAL)";

// Builds the four detail queries with one set of columns, so one grid and b_modificaClick can work
// on whichever is open. tabela must give its table the alias R. chaves must deliver all three key
// columns, with 0 for those the kind does not have. Additions and discounts go through NVL because
// in SQL a single null would make the whole sum null.
std::string Detalhe(const std::string& tabela, const std::string& chaves, const std::string& condicao) {
  return "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER, " + chaves +
         ", T.CODIGO_CLIENTE,\n"
         "       SUBSTR(TALVO_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO,\n"
         "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
         "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO\n"
         "  FROM " + tabela + "\n"
         "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
         "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
         " WHERE " + condicao + "\n ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO";
}

const std::string kRecebimentoFatura =
    Detalhe("TALVO_FIN.RECEBIMENTO_FATURA R",
            "R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA, 0 SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " 0 ID_RECEBIMENTO_TITULO_CHEQUE",
            "R.ID_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA");
// Lists every title paid by one bank movement, as a movement can settle several at once.
const std::string kRecebimento =
    Detalhe("TALVO_FIN.RECEBIMENTO_TITULO R",
            "0 SEQUENCIAL_RECEBIMENTO_FATURA, R.SEQUENCIAL_MOVIMENTO_BANCARIO, 0 ID_RECEBIMENTO_TITULO_CHEQUE",
            "R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO");
// Goes through the link table, since the receipts a cheque pays are tied to it there and not by a
// column of their own.
const std::string kRecebimentoCheque =
    Detalhe("TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE R",
            "0 SEQUENCIAL_RECEBIMENTO_FATURA, 0 SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " R.ID_RECEBIMENTO_TITULO_CHEQUE ID_RECEBIMENTO_TITULO_CHEQUE",
            "R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE L"
            " WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE)");
// A conversion is reached from its origin titles. The condition on type 'V' keeps out other
// receipts of the same titles, such as an earlier part payment through the bank.
const std::string kRecebimentoConversao =
    Detalhe("TALVO_FIN.RECEBIMENTO_FATURA R",
            "R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA, 0 SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " 0 ID_RECEBIMENTO_TITULO_CHEQUE",
            "R.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER I"
            " WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO)"
            " AND R.CODIGO_TIPO_BAIXA IN (SELECT TB.CODIGO_TIPO_BAIXA FROM TALVO_FIN.TIPO_BAIXA TB WHERE TB.TIPO = 'V')");

ui::SpeedButton* Botao(ui::Form* f, const std::string& nome, const char* texto, QWidget* pai, int x, int y, int w) {
  auto* b = new ui::SpeedButton(f, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, 24);
  return b;
}
// Automatic sizing is off, so a label that starts empty, like the one for the client's name, keeps
// its place and width when text arrives later.
ui::Label* Rotulo(ui::Form* f, const std::string& nome, const char* texto, QWidget* pai, int x, int y, int w = 90) {
  auto* l = new ui::Label(f, nome, pai);
  l->SetCaption(texto);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, 16);
  return l;
}
// The prefix goes into the component name because the same field, NUMERO_TITULO for one, appears
// in more than one grid of the form.
void Coluna(ui::Form* f, ui::GridView* g, const std::string& prefixo, const char* campo, const char* titulo, int largura) {
  auto* c = new ui::GridColumn(f, prefixo + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
  c->SetReadOnly(true);
}
// A name the dataset does not have is skipped, so one list can serve queries whose columns differ.
void Formatos(db::DataSet& ds, const char* formato, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = formato;
}

}  // namespace

// Sets up datasets, then controls, then handlers. The SQL given here is the base text that
// FormCreate copies and later runs extend, so it has to be complete before OnCreate fires. Queries
// are opened later, by FormCreate, FormShow and the user's actions.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(ui::Component* owner) : TF_Single_Form(owner, "F_Recebimento_Titulo") {
  SetCaption("Liquidação de Títulos");
  SetClientSize(980, 600);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Titulo_Aberto, &Q_Recebimento_Titulo, &Q_Movimento, &Q_Cheque_Pre, &Q_Local, &Q_Empresa,
                       &Q_Tipo_Baixa, &Q_Baixa, &Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque,
                       &Q_Recebimento_Conversao, &Q_Soma_Liquido})
    q->SetDatabase(base);
  Q_Titulo_Aberto.Name = "Q_Titulo_Aberto";
  Q_Titulo_Aberto.SQL().SetText(recebimento_sql::kTituloAberto);
  Q_Titulo_Aberto.SetCachedUpdates(true);
  Q_Recebimento_Titulo.Name = "Q_Recebimento_Titulo";
  Q_Recebimento_Titulo.SQL().SetText(recebimento_sql::TrabalhoSessao());
  Q_Recebimento_Titulo.SetCachedUpdates(true);
  Q_Recebimento_Titulo.SetUpdateObject(&Upd_Recebimento_Titulo);
  Upd_Recebimento_Titulo.Name = "Upd_Recebimento_Titulo";
  Upd_Recebimento_Titulo.InsertSQL.SetText(recebimento_sql::kWorkInsert);
  Upd_Recebimento_Titulo.ModifySQL.SetText(recebimento_sql::kWorkModify);
  Upd_Recebimento_Titulo.DeleteSQL.SetText(recebimento_sql::kWorkDelete);
  // The next three update objects each have a modify statement and nothing else. b_modificaClick
  // puts one of them in place of the work table's object to change the accounts of a settled row:
  // 2 for a bank receipt, 3 for a cheque receipt, 4 for a title settled directly.
  Upd_Recebimento_Titulo2.Name = "Upd_Recebimento_Titulo2";
  Upd_Recebimento_Titulo2.ModifySQL.SetText(recebimento_sql::kContasRecebimento);
  Upd_Recebimento_Titulo3.Name = "Upd_Recebimento_Titulo3";
  Upd_Recebimento_Titulo3.ModifySQL.SetText(recebimento_sql::kContasCheque);
  Upd_Recebimento_Titulo4.Name = "Upd_Recebimento_Titulo4";
  Upd_Recebimento_Titulo4.ModifySQL.SetText(recebimento_sql::kContasFatura);
  // Runs on each post, from PropoeLinha or from a dialog editing this dataset, so the account
  // codes match the account numbers before the update object writes the row.
  Q_Recebimento_Titulo.BeforePost = [this](db::DataSet& ds) { ContasParaCodigos(ds); };

  Q_Movimento.Name = "Q_Movimento";
  Q_Movimento.SQL().SetText(
      "SELECT * FROM TALVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO");
  Q_Movimento.SetCachedUpdates(true);
  Q_Movimento.SetUpdateObject(&Upd_Movimento);
  Upd_Movimento.Name = "Upd_Movimento";
  // TRUNC drops the time of day, so that the stored dates compare equal to plain days.
  Upd_Movimento.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO,"
      " SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO,"
      " COMPLEMENTO, NOMINAL, VALOR, DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO,"
      " CODIGO_EMPRESA) VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_COBRANCA, :CODIGO_OBJETO_CUSTO,"
      " :SEQUENCIAL_CONTA_CORRENTE, TRUNC(:DATA), :CODIGO_EMPENHO, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO,"
      " :DOCUMENTO, :COMPLEMENTO, :NOMINAL, :VALOR, TRUNC(:DATA_CONCILIACAO), :ORIGEM, :USUARIO_ESTORNO,"
      " :JUSTIFICATIVA_ESTORNO, TRUNC(:DATA_ESTORNO), :CODIGO_EMPRESA)");
  // CODIGO_EMPRESA is not among the columns changed: the company a movement got when it was
  // inserted stays.
  Upd_Movimento.ModifySQL.SetText(
      "UPDATE TALVO_FIN.MOVIMENTO_BANCARIO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO,"
      " SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"
      " SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, DATA = TRUNC(:DATA), CODIGO_EMPENHO = :CODIGO_EMPENHO,"
      " CODIGO_HISTORICO = :CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO,"
      " DOCUMENTO = :DOCUMENTO, COMPLEMENTO = :COMPLEMENTO, NOMINAL = :NOMINAL, VALOR = :VALOR,"
      " DATA_CONCILIACAO = TRUNC(:DATA_CONCILIACAO), ORIGEM = :ORIGEM, USUARIO_ESTORNO = :USUARIO_ESTORNO,"
      " JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO, DATA_ESTORNO = TRUNC(:DATA_ESTORNO)"
      " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO");
  // A new bank movement takes its company from the current row of the titles being settled, so the
  // work rows must be open before the movement is appended.
  Q_Movimento.OnNewRecord = [this](db::DataSet& ds) {
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
      ds.FieldByName("CODIGO_EMPRESA").SetValue(Q_Recebimento_Titulo.FieldByName("CODIGO_EMPRESA").Value());
  };

  Q_Cheque_Pre.Name = "Q_Cheque_Pre";
  // ultima_sequence is a threshold that b_baixarClick draws from the cheque sequence just before
  // opening. Cheques numbered up to it are left out, so the list starts without the earlier ones
  // of that day.
  Q_Cheque_Pre.SQL().SetText(
      "SELECT * FROM TALVO_FIN.V_CHEQUE_PRE WHERE TRUNC(DATA) = TRUNC(:DATA)"
      " AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence");
  Q_Cheque_Pre.SetCachedUpdates(true);
  Q_Cheque_Pre.SetUpdateObject(&UpdateSQL3);
  UpdateSQL3.Name = "UpdateSQL3";
  // Rows are read from the view but written to the table CHEQUE_PRE, which is why the statements
  // are spelled out. Columns that come only with the view, such as DESCRICAO_ESPECIE, are not
  // written.
  UpdateSQL3.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO,"
      " CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, CPF, VALOR, DATA,"
      " VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA, ACRESCIMO, DESCONTO, CODIGO_EMPRESA,"
      " SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE,"
      " SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA) VALUES (:SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL_COBRANCA, :CODIGO_CLIENTE,"
      " :CODIGO_EMPENHO, :CODIGO_TIPO_BAIXA, :CODIGO_BANCO, :CODIGO_AGENCIA, :NUMERO_CONTA, :NUMERO_CHEQUE,"
      " :TIPO_PESSOA, :CPF, :VALOR, TRUNC(:DATA), TRUNC(:VENCIMENTO_ORIGINAL), TRUNC(:VENCIMENTO),"
      " TRUNC(:DATA_DEVOLUCAO), NVL(:NUMERO_COBRANCA, 0), :ACRESCIMO, :DESCONTO, :CODIGO_EMPRESA,"
      " :SEQUENCIAL_AGENCIA, :PORTADOR, :CODIGO_REPRESENTANTE, :CODIGO_EMPRESA_LOCAL, :SEQUENCIAL_CONTA_CORRENTE,"
      " :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_BARRA)");
  // The company, the local company and the current account are fixed at insertion; this statement
  // leaves them alone.
  UpdateSQL3.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CHEQUE_PRE SET SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, CODIGO_CLIENTE = :CODIGO_CLIENTE,"
      " CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA, CODIGO_BANCO = :CODIGO_BANCO,"
      " CODIGO_AGENCIA = :CODIGO_AGENCIA, NUMERO_CONTA = :NUMERO_CONTA, NUMERO_CHEQUE = :NUMERO_CHEQUE,"
      " TIPO_PESSOA = :TIPO_PESSOA, CPF = :CPF, VALOR = :VALOR, DATA = TRUNC(:DATA),"
      " VENCIMENTO_ORIGINAL = TRUNC(:VENCIMENTO_ORIGINAL), VENCIMENTO = TRUNC(:VENCIMENTO),"
      " DATA_DEVOLUCAO = TRUNC(:DATA_DEVOLUCAO), NUMERO_COBRANCA = :NUMERO_COBRANCA, ACRESCIMO = :ACRESCIMO,"
      " DESCONTO = :DESCONTO, SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA, PORTADOR = :PORTADOR,"
      " CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,"
      " CODIGO_BARRA = :CODIGO_BARRA WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
  UpdateSQL3.DeleteSQL.SetText("DELETE FROM TALVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");

  // The cheque rows the cheque screen adds.
  Q_Cheque_Pre.BeforeInsert = [this](db::DataSet& ds) { v_total_cheques_inserido = ds.RecordCount(); };
  Q_Cheque_Pre.OnNewRecord = [this](db::DataSet& ds) { NovoCheque(ds); };
  // The user works with codes while the table stores keys, so both are resolved at each post. The
  // agency needs its bank too, because the same agency code can exist in several banks; MIN
  // settles on one key if more than one matches, and gives null if none does.
  Q_Cheque_Pre.BeforePost = [](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_AGENCIA")
        .SetValue(Sessao().QueryValue("SELECT MIN(SEQUENCIAL_AGENCIA) FROM TALVO_FIN.AGENCIA WHERE CODIGO_AGENCIA ="
                                      " :agencia AND CODIGO_BANCO = :banco",
                                      {{"agencia", ds.FieldByName("CODIGO_AGENCIA").Value()},
                                       {"banco", ds.FieldByName("CODIGO_BANCO").Value()}}));
    ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                             ds.FieldByName("CODIGO_ESPECIE").Value()));
  };
  Q_Cheque_Pre.AfterOpen = [](db::DataSet& ds) {
    // Lets a row be posted with columns still blank; otherwise a required column could refuse it
    // before its value is known.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    Formatos(ds, "##,###,##0.00", {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"});
  };

  Q_Local.Name = "Q_Local";
  Q_Local.SQL().SetText(std::string(kEmpresas) + " ORDER BY 2");
  Q_Empresa.Name = "Q_Empresa";
  Q_Empresa.SQL().SetText(std::string(kEmpresasTodas) + kEmpresas + " ORDER BY 2");
  Q_Tipo_Baixa.Name = "Q_Tipo_Baixa";
  Q_Tipo_Baixa.SQL().SetText(std::string("SELECT 0 CODIGO_TIPO_BAIXA, '<Todos>' DESCRICAO FROM DUAL UNION ALL\n") +
                             "SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM (" + kTiposUsaveis + ") ORDER BY 1");
  Q_Baixa.Name = "Q_Baixa";
  {
    std::string s = kBaixa;
    // Puts the shared conditions into each of the four parts of the union. 9 is the length of the
    // marker, and the loop ends because the inserted text does not contain the marker again.
    for (size_t p; (p = s.find("/*COMUM*/")) != std::string::npos;) s.replace(p, 9, kComum);
    Q_Baixa.SQL().SetText(s);
  }
  Q_Recebimento_Fatura.Name = "Q_Recebimento_Fatura";
  Q_Recebimento_Fatura.SQL().SetText(kRecebimentoFatura);
  Q_Recebimento.Name = "Q_Recebimento";
  Q_Recebimento.SQL().SetText(kRecebimento);
  Q_Recebimento_Titulo_Cheque.Name = "Q_Recebimento_Titulo_Cheque";
  Q_Recebimento_Titulo_Cheque.SQL().SetText(kRecebimentoCheque);
  Q_Recebimento_Conversao.Name = "Q_Recebimento_Conversao";
  Q_Recebimento_Conversao.SQL().SetText(kRecebimentoConversao);
  Q_Soma_Liquido.Name = "Q_Soma_Liquido";
  // SUM over no rows is null, so the count and not the sum tells whether receipts are left on the
  // movement.
  Q_Soma_Liquido.SQL().SetText(
      "SELECT COUNT(*) CONTADOR, SUM(VALOR_LIQUIDO) VALOR FROM TALVO_FIN.RECEBIMENTO_TITULO"
      " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO");

  // --- criteria panel
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(64);
  Rotulo(this, "lbEmpresa", "Empresa", Panel1, 8, 4);
  DBLookupComboBox3 = new ui::DBLookupComboBox(this, "DBLookupComboBox3", Panel1);
  DBLookupComboBox3->SetBounds(8, 20, 220, 22);
  Rotulo(this, "lbLocal", "Local", Panel1, 236, 4);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", Panel1);
  DBLookupComboBox1->SetBounds(236, 20, 220, 22);
  Rotulo(this, "lbDataBase", "Data Base", Panel1, 464, 4);
  DataBase = new ui::DateEdit(this, "DataBase", Panel1);
  DataBase->SetBounds(464, 20, 96, 22);
  Rotulo(this, "lbCriterio", "Critério", Panel1, 568, 4);
  ComboBox1 = new ui::ComboBox(this, "ComboBox1", Panel1);
  ComboBox1->SetItems({"Período", "Agente", "Cliente"});
  ComboBox1->SetBounds(568, 20, 90, 22);
  Label1 = Rotulo(this, "Label1", "Cliente", Panel1, 666, 4);
  Edit2 = new ui::Edit(this, "Edit2", Panel1);
  Edit2->SetBounds(666, 20, 60, 22);
  b_cliente = Botao(this, "b_cliente", "...", Panel1, 728, 19, 24);
  Label2 = Rotulo(this, "Label2", "", Panel1, 666, 44, 220);
  Label6 = Rotulo(this, "Label6", "Mês", Panel1, 758, 4, 40);
  Edit_Mes = new ui::NumberEdit(this, "Edit_Mes", Panel1);
  Edit_Mes->SetDecimalPlaces(0);
  Edit_Mes->SetThousands(false);
  Edit_Mes->SetBounds(758, 20, 40, 22);
  b_executa = Botao(this, "b_executa", "&Executa", Panel1, 878, 19, 80);
  // The period and agent inputs take the client's place when their criterion is chosen.
  lbVencimento = Rotulo(this, "lbVencimento", "Vencimento", Panel1, 666, 4, 130);
  edtVencimentoInicial = new ui::DateEdit(this, "edtVencimentoInicial", Panel1);
  edtVencimentoInicial->SetBounds(666, 20, 100, 22);
  edtVencimentoFinal = new ui::DateEdit(this, "edtVencimentoFinal", Panel1);
  edtVencimentoFinal->SetBounds(770, 20, 100, 22);
  lbAgente = Rotulo(this, "lbAgente", "Agente", Panel1, 666, 4);
  edtAgente = new ui::Edit(this, "edtAgente", Panel1);
  edtAgente->SetBounds(666, 20, 60, 22);
  b_representante = Botao(this, "b_representante", "...", Panel1, 728, 19, 24);
  lbNomeAgente = Rotulo(this, "lbNomeAgente", "", Panel1, 666, 44, 220);

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheet1 = new ui::TabSheet(this, "TabSheet1", PageControl1);
  TabSheet1->SetCaption("Títulos Pendentes");
  TabSheet2 = new ui::TabSheet(this, "TabSheet2", PageControl1);
  TabSheet2->SetCaption("Títulos Liquidados");

  // --- first tab
  auto* painelBaixa = new ui::Panel(this, "Panel2", TabSheet1);
  painelBaixa->SetAlign(ui::Align::Bottom);
  painelBaixa->SetHeight(40);
  Label3 = Rotulo(this, "Label3", "T&ipo Baixa", painelBaixa, 8, 12, 70);
  Edit3 = new ui::Edit(this, "Edit3", painelBaixa);
  Edit3->SetBounds(80, 9, 50, 22);
  Label3->SetFocusControl(Edit3);
  b_tipobaixa = Botao(this, "b_tipobaixa", "...", painelBaixa, 132, 8, 24);
  Label4 = Rotulo(this, "Label4", "", painelBaixa, 162, 12, 300);
  b_baixar = Botao(this, "b_baixar", "&Baixar", painelBaixa, 480, 8, 90);
  // Stays off until Edit3Exit has accepted a settlement type.
  b_baixar->SetEnabled(false);
  b_detalhes = Botao(this, "b_detalhes", "&Detalhes", painelBaixa, 576, 8, 90);
  b_detalhes->SetEnabled(false);
  DBGrid3 = new ui::DBGrid(this, "DBGrid3", TabSheet1);
  DBGrid3->SetAlign(ui::Align::Client);
  DBGrid3->SetDataSource(&DS_Titulo_Aberto);
  // The first entry names its type, so the bare braces after it are read as tuples of that same
  // type.
  for (auto [campo, titulo, largura] :
       {std::tuple{"CODIGO_EMPRESA", "Empresa", 55}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 60},
        {"CODIGO_ESPECIE", "Espécie", 55}, {"NUMERO_TITULO", "Título", 110}, {"DESCRICAO", "Favorecido", 220},
        {"DATA_VENCIMENTO", "Vencimento", 80}, {"VALOR", "Valor", 95}, {"VALOR_ABERTO", "Valor Aberto", 95},
        {"VALOR_ATUALIZADO", "Valor Atualizado", 105}})
    Coluna(this, DBGrid3, "DBGrid3", campo, titulo, largura);

  // --- second tab
  auto* painelPeriodo = new ui::Panel(this, "Panel3", TabSheet2);
  painelPeriodo->SetAlign(ui::Align::Top);
  painelPeriodo->SetHeight(46);
  Rotulo(this, "lbPeriodo", "Período", painelPeriodo, 8, 2);
  DezeziDateTimeEdit1 = new ui::DateEdit(this, "DezeziDateTimeEdit1", painelPeriodo);
  DezeziDateTimeEdit1->SetBounds(8, 18, 96, 22);
  DezeziDateTimeEdit2 = new ui::DateEdit(this, "DezeziDateTimeEdit2", painelPeriodo);
  DezeziDateTimeEdit2->SetBounds(110, 18, 96, 22);
  Rotulo(this, "lbTipoBaixa", "Tipo Baixa", painelPeriodo, 214, 2);
  DBLookupComboBox2 = new ui::DBLookupComboBox(this, "DBLookupComboBox2", painelPeriodo);
  DBLookupComboBox2->SetBounds(214, 18, 220, 22);
  SpeedButton1 = Botao(this, "SpeedButton1", "&Executa", painelPeriodo, 442, 17, 80);
  Rotulo(this, "lbValorTotalTitulo", "Valor Total", painelPeriodo, 540, 2);
  lbValorTotal = Rotulo(this, "lbValorTotal", "0,00", painelPeriodo, 540, 20, 110);
  Rotulo(this, "lbQuantidadeTitulo", "Quantidade", painelPeriodo, 660, 2);
  lbQuantidade = Rotulo(this, "lbQuantidade", "0", painelPeriodo, 660, 20, 80);
  auto* painelMovimento = new ui::GroupBox(this, "GroupBox1", TabSheet2);
  painelMovimento->SetCaption("Movimento");
  painelMovimento->SetAlign(ui::Align::Top);
  painelMovimento->SetHeight(210);
  auto* botoesMovimento = new ui::Panel(this, "Panel5", painelMovimento);
  botoesMovimento->SetAlign(ui::Align::Right);
  botoesMovimento->SetWidth(110);
  b_cancelar = Botao(this, "b_cancelar", "C&ancelar", botoesMovimento, 8, 8, 94);
  B_Imprime = Botao(this, "B_Imprime", "Im&prime", botoesMovimento, 8, 38, 94);
  B_Imprime->SetHint("Imprime os titulos");
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", painelMovimento);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetDataSource(&DSQ_Baixa);
  for (auto [campo, titulo, largura] :
       {std::tuple{"DATA", "Data", 80}, {"CODIGO_TIPO_BAIXA", "Tipo", 45}, {"ESPECIE", "Esp.", 60},
        {"DOCUMENTO", "Documento", 110}, {"DESCRICAO_HISTORICO", "Histórico", 240}, {"VALOR", "Valor", 100}})
    Coluna(this, DBGrid1, "DBGrid1", campo, titulo, largura);
  auto* grupoDetalhe = new ui::GroupBox(this, "GroupBox2", TabSheet2);
  grupoDetalhe->SetCaption("Detalhes do Movimento");
  grupoDetalhe->SetAlign(ui::Align::Client);
  auto* botoesDetalhe = new ui::Panel(this, "Panel6", grupoDetalhe);
  botoesDetalhe->SetAlign(ui::Align::Right);
  botoesDetalhe->SetWidth(110);
  SpeedButton2 = Botao(this, "SpeedButton2", "Ca&ncelar", botoesDetalhe, 8, 8, 94);
  b_modifica = Botao(this, "b_modifica", "&Modifica", botoesDetalhe, 8, 38, 94);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", grupoDetalhe);
  DBGrid2->SetAlign(ui::Align::Client);
  DBGrid2->SetDataSource(&DS_Detalhe);
  for (auto [campo, titulo, largura] :
       {std::tuple{"CODIGO_ESPECIE", "Espécie", 55}, {"NUMERO_TITULO", "Título", 110}, {"CODIGO_CLIENTE", "Cliente", 60},
        {"DESCRICAO", "Sacado", 220}, {"VALOR_BRUTO", "Bruto", 90}, {"ACRESCIMOS", "Acrésc.", 75},
        {"DESCONTOS", "Desc.", 75}, {"VALOR_LIQUIDO", "Líquido", 90}})
    Coluna(this, DBGrid2, "DBGrid2", campo, titulo, largura);
  // Nothing is selected yet; AbreDetalheLiquidado and HabilitaLiquidados switch these on according
  // to the kind of the current row and the user's permission.
  for (ui::SpeedButton* b : {b_cancelar, SpeedButton2, b_modifica}) b->SetEnabled(false);
  B_Imprime->SetVisible(false);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  ExecutaConsulta1 = AddMenuItem(*this, PopupMenu1, "ExecutaConsulta1", "Executa Consulta", "F9");
  // One shortcut serves both tabs: it clicks the search button that belongs to the page in front.
  ExecutaConsulta1->OnClick = [this](ui::Component*) {
    if (PageControl1->ActivePage() == TabSheet2) {
      if (SpeedButton1->Visible()) SpeedButton1->Click();
    } else if (b_executa->Visible()) {
      b_executa->Click();
    }
  };

  // Amounts as the lists show them.
  Q_Titulo_Aberto.AfterOpen = [this](db::DataSet& ds) {
    Formatos(ds, "##,###,##0.00",
             {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "ACRESCIMO1", "DESCONTO1"});
    // Follows each opening of the list, whichever method did it, so the button is not left on over
    // an empty result.
    b_detalhes->SetEnabled(PageControl1->ActivePage() == TabSheet1 && !ds.IsEmpty());
  };
  Q_Recebimento_Titulo.AfterOpen = [](db::DataSet& ds) {
    // Rows are written to the work table: the title's columns are shown only.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    Formatos(ds, "##,###,##0.00",
             {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "VALOR",
              "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"});
  };
  Q_Baixa.AfterOpen = [](db::DataSet& ds) {
    Formatos(ds, "##,###,##0.00", {"VALOR", "VALOR_TOTAL"});
    // The union of four kinds gives the day as a day number.
    if (db::Field* d = ds.FindField("DATA"))
      d->OnGetText = [](db::Field& f, std::string& texto, bool) {
        // The field keeps its number, so sorting and comparing still work on it; only the
        // displayed text is a date, and a null shows as blank.
        texto = f.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", f.AsFloat());
      };
  };
  for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
    q->AfterOpen = [](db::DataSet& ds) {
      Formatos(ds, ",0.00", {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"});
    };
  // Moving in the upper list reloads the lower one. This also fires without the user, whenever the
  // dataset itself moves its cursor, so the handler has to cope with a closed or empty list.
  Q_Baixa.AfterScroll = [this](db::DataSet&) { AbreDetalheLiquidado(); };

  b_executa->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_executaClick);
  ComboBox1->OnChange = ui::Handler(this, &TF_Recebimento_Titulo::ComboBox1Change);
  b_cliente->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_clienteClick);
  Edit2->OnExit = ui::Handler(this, &TF_Recebimento_Titulo::Edit2Exit);
  // F3 opens the same search as the button beside the field. The check matters in returns mode,
  // where PreparaDevolucao disables the button to fix the client.
  Edit2->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_cliente->Enabled()) b_cliente->Click();
  };
  b_representante->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_representanteClick);
  edtAgente->OnExit = ui::Handler(this, &TF_Recebimento_Titulo::edtAgenteExit);
  edtAgente->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_representante->Enabled()) b_representante->Click();
  };
  Edit3->OnExit = ui::Handler(this, &TF_Recebimento_Titulo::Edit3Exit);
  Edit3->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) b_tipobaixa->Click();
  };
  b_tipobaixa->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_tipobaixaClick);
  b_baixar->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_baixarClick);
  b_detalhes->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_detalhesClick);
  DBGrid3->OnDblClick = [this](ui::Component*) {
    if (b_detalhes->Enabled()) b_detalhes->Click();
  };
  DBGrid3->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::GridView* g = DBGrid3;
    OrdenaTabelaPrincipal(g, c);
  };
  PageControl1->OnChange = ui::Handler(this, &TF_Recebimento_Titulo::PageControl1Change);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::SpeedButton1Click);
  b_cancelar->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_cancelarClick);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::SpeedButton2Click);
  b_modifica->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::b_modificaClick);
  DBGrid2->OnDblClick = [this](ui::Component*) {
    if (b_modifica->Enabled() && b_modifica->Visible()) b_modifica->Click();
  };
  B_Imprime->OnClick = ui::Handler(this, &TF_Recebimento_Titulo::B_ImprimeClick);
  OnCreate = ui::Handler(this, &TF_Recebimento_Titulo::FormCreate);
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo::FormShow);
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
  if (F_Recebimento_Titulo == this) F_Recebimento_Titulo = nullptr;
}

void TF_Recebimento_Titulo::FormCreate(ui::Component* sender) {
  TF_Single_Form::FormCreate(sender);
  // The base texts are kept before any filter is added. Searches and settlement runs start again
  // from these copies, so a condition from one run does not pile up on the next.
  sql_anterior = Q_Recebimento_Titulo.SQL().Text();
  sql_anterior_titulo = Q_Titulo_Aberto.SQL().Text();
  sql_anterior_cheque = Q_Cheque_Pre.SQL().Text();
  // The work table is the session's own: it only needs emptying.
  Sessao().Execute("delete from talvo_fin.work_recebimento");
  // The date comes from the database server rather than the workstation clock; floor removes the
  // time of day.
  DataBase->SetDate(std::floor(DataHoraServidor()));
  AbreEmpresas();
  // 2 is the client criterion, third in the list. The handler is called directly so that the
  // fields shown agree with it.
  ComboBox1->SetItemIndex(2);
  ComboBox1Change(ComboBox1);
}

void TF_Recebimento_Titulo::AbreEmpresas() {
  // Fills one box from one query. The keys are plain digits from TextoChave, so the row for all
  // companies has the key "0". With no permitted company the box stays without a selection, which
  // the readers below take as 0.
  auto carrega = [](db::Query& q, ui::DBLookupComboBox* caixa) {
    q.Close();
    q.Open();
    std::vector<ui::DBLookupComboBox::Entry> lista;
    for (q.First(); !q.Eof(); q.Next())
      lista.push_back({TextoChave(q.FieldByName("CODIGO_EMPRESA").AsFloat()), q.FieldByName("NOME").AsString()});
    caixa->SetList(lista);
    if (!lista.empty()) caixa->SetItemIndex(0);
  };
  carrega(Q_Empresa, DBLookupComboBox3);
  carrega(Q_Local, DBLookupComboBox1);
}

// Prepares the screen for the returns wizard, with one client fixed and no narrowing by company or
// place. With integral set, b_baixarClick proposes a row with zero amounts. Call it after
// FormCreate, whose defaults it overrides, and before the form is shown, since FormShow runs the
// search.
void TF_Recebimento_Titulo::PreparaDevolucao(double cliente, bool integral) {
  devolucao = true;
  devolucao_integral = integral;
  // The place list normally has no entry for all companies. Borrowing the other query's text adds
  // the row with key 0, which the loop below needs to find.
  Q_Local.SQL().SetText(Q_Empresa.SQL().Text());
  AbreEmpresas();
  // Looks the entry up by key instead of taking the first, because the list is sorted by name and
  // the position of the row for all companies depends on that sort.
  for (ui::DBLookupComboBox* caixa : {DBLookupComboBox1, DBLookupComboBox3})
    for (size_t i = 0; i < caixa->List().size(); ++i)
      if (caixa->List()[i].key == "0") caixa->SetItemIndex(static_cast<int>(i));
  DataBase->SetDate(std::floor(DataHoraServidor()));
  ComboBox1->SetItemIndex(2);
  ComboBox1Change(ComboBox1);
  Edit2->SetText(TextoChave(cliente));
  Label2->SetCaption(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", db::Value(cliente)).AsString());
  // The criteria are locked, so the search in FormShow and any later one stay on this client.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBLookupComboBox1, DBLookupComboBox3, DataBase, ComboBox1,
                                                           Edit2, Edit_Mes, b_cliente})
    c->SetEnabled(false);
}

void TF_Recebimento_Titulo::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  PageControl1->SetActivePage(TabSheet1);
  b_executa->Click();
  // A user with no value here gets 0, which is no permission; 1 is the value the cancel buttons
  // ask for.
  const db::Value p = BuscaCampo("TALVO_RH.FUNCIONARIO", "CANCELAR_LIQUIDACAO", "USERNAME", db::Value(UsuarioAtual()));
  permite_cancelar = p.IsNull() ? 0 : static_cast<int>(p.AsInteger());
}

// An empty selection counts as 0, and the search conditions turn 0 into no filter:
// DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA) compares the column with itself.
double TF_Recebimento_Titulo::EmpresaSelecionada() const {
  const std::string k = DBLookupComboBox3->KeyValue();
  return k.empty() ? 0 : db::StrToFloat(k);
}

double TF_Recebimento_Titulo::LocalSelecionado() const {
  const std::string k = DBLookupComboBox1->KeyValue();
  return k.empty() ? 0 : db::StrToFloat(k);
}

double TF_Recebimento_Titulo::LocalTituloAtual() {
  // 0 stands for no current title; NovoCheque falls back on this value when no run has set the
  // local company.
  if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return 0;
  return Q_Titulo_Aberto.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat();
}

namespace {

// A code typed in an edit: blank is none (0); text that is no number is
// refused naming the field, with the focus back on it and nothing changed.
double CodigoDigitado(ui::Edit* e, const std::string& campo) {
  if (QString::fromStdString(e->Text()).trimmed().isEmpty()) return 0;
  return NumeroCampo(e->Text(), campo, db::NumberGrouping::None, e);
}

}  // namespace

// Reads the edit again at each call and raises if the text is not a number, so callers meet either
// a code or 0 for blank.
double TF_Recebimento_Titulo::TipoBaixa() const {
  return CodigoDigitado(Edit3, "Tipo Baixa");
}

// Starts from the base SQL and adds at most one filter, the chosen criterion's. A filter's
// parameters are set right after its text is added, and those of the base text at the end. A blank
// code adds no filter, so the list then covers all agents or clients.
void TF_Recebimento_Titulo::b_executaClick(ui::Component*) {
  // The typed codes first: a refused one leaves the list as it was.
  const int criterio = ComboBox1->ItemIndex();
  const double agente = criterio == 1 ? CodigoDigitado(edtAgente, "Agente") : 0;
  const double cliente = criterio != 0 && criterio != 1 ? CodigoDigitado(Edit2, "Cliente") : 0;
  Q_Titulo_Aberto.Close();
  Q_Titulo_Aberto.SQL().SetText(sql_anterior_titulo);
  const int mes = static_cast<int>(Edit_Mes->Value());
  // The month goes as two digits of text: 3 becomes "03" and 12 stays "12".
  const std::string textoMes = (mes < 10 ? "0" : "") + std::to_string(mes);
  switch (ComboBox1->ItemIndex()) {
    case 0: {
      // Both dates or none: half a period would quietly list everything.
      const bool inicial = !edtVencimentoInicial->IsEmpty(), final = !edtVencimentoFinal->IsEmpty();
      // Also refuses a period that runs backwards. The list was closed above, so after a refusal
      // it stays empty until a valid search.
      if (inicial != final || (inicial && edtVencimentoFinal->Date() < edtVencimentoInicial->Date())) {
        ui::MessageDlg("Informe um período de vencimento válido (data inicial e data final).", ui::mtWarning,
                       ui::mbOK);
        if (edtVencimentoInicial->CanFocus()) edtVencimentoInicial->SetFocus();
        ui::Abort();
      }
      if (inicial) {
        Q_Titulo_Aberto.SQL().Add(recebimento_sql::kFiltroPeriodo);
        Q_Titulo_Aberto.ParamByName("VENCIMENTO_INICIAL").SetAsDate(std::floor(edtVencimentoInicial->Date()));
        Q_Titulo_Aberto.ParamByName("VENCIMENTO_FINAL").SetAsDate(std::floor(edtVencimentoFinal->Date()));
      }
      break;
    }
    case 1: {
      if (agente != 0) {
        Q_Titulo_Aberto.SQL().Add(recebimento_sql::kFiltroRepresentante);
        Q_Titulo_Aberto.ParamByName("representante").SetAsFloat(agente);
        Q_Titulo_Aberto.ParamByName("MES").SetAsString(textoMes);
      }
      break;
    }
    default: {
      if (cliente != 0) {
        Q_Titulo_Aberto.SQL().Add(recebimento_sql::kFiltroCliente);
        Q_Titulo_Aberto.ParamByName("codigo").SetAsFloat(cliente);
        Q_Titulo_Aberto.ParamByName("MES").SetAsString(textoMes);
      }
    }
  }
  Q_Titulo_Aberto.ParamByName("EMPRESA").SetAsFloat(EmpresaSelecionada());
  Q_Titulo_Aberto.ParamByName("LOCAL").SetAsFloat(LocalSelecionado());
  // The base date is remembered here and not read again at settlement. Work rows, the discount
  // deadline and new cheques use the date of the last search, the one the listed balances were
  // computed for, even if the box has been changed since.
  v_data_base = DataBase->IsEmpty() ? std::floor(DataHoraServidor()) : DataBase->Date();
  Q_Titulo_Aberto.ParamByName("DATA_BASE").SetAsDateTime(v_data_base);
  Q_Titulo_Aberto.Open();
  PageControl1->SetActivePage(TabSheet1);
}

void TF_Recebimento_Titulo::ComboBox1Change(ui::Component*) {
  // The rows listed belong to the former criterion, so they go at once. The three groups of inputs
  // share the same place on the panel and just one is shown at a time.
  Q_Titulo_Aberto.Close();
  b_detalhes->SetEnabled(false);
  const int criterio = ComboBox1->ItemIndex();
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbVencimento, edtVencimentoInicial, edtVencimentoFinal})
    c->SetVisible(criterio == 0);
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbAgente, edtAgente, b_representante, lbNomeAgente})
    c->SetVisible(criterio == 1);
  for (ui::Control* c : std::initializer_list<ui::Control*>{Label1, Edit2, b_cliente, Label2})
    c->SetVisible(criterio == 2);
  // The month narrows an agent's or a client's titles.
  for (ui::Control* c : std::initializer_list<ui::Control*>{Label6, Edit_Mes}) c->SetVisible(criterio != 0);
}

void TF_Recebimento_Titulo::b_clienteClick(ui::Component*) {
  if (!F_PesquisaGlobal || !b_cliente->Enabled()) return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\","
      " CGC \"CNPJ/CPF\" FROM TALVO_FIN.CLIENTE WHERE UPPER(RAZAO_SOCIAL) LIKE :wordsearch ORDER BY RAZAO_SOCIAL");
  // 2 is the position of the code among the selected columns, counted from 1; the name comes first
  // because that is what the user searches.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  Edit2->SetText(TextoChave(codigo.AsFloat()));
  // Setting the text does not leave the field, so the exit handler is called here to show the
  // client's name.
  Edit2Exit(Edit2);
}

// Turns a typed code into the name beside it. Blank is allowed and clears the name; an unknown
// code is refused and the focus goes back to the field.
void TF_Recebimento_Titulo::Edit2Exit(ui::Component*) {
  const double cliente = CodigoDigitado(Edit2, "Cliente");
  if (cliente == 0) {
    Label2->SetCaption("");
    return;
  }
  const db::Value nome = BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", db::Value(cliente));
  if (nome.IsNull()) {
    Label2->SetCaption("");
    ui::MessageDlg("Cliente não encontrado. Por favor, verifique!", ui::mtError, ui::mbOK);
    // The refused code is wiped, so leaving the field again reads as blank and does not repeat the
    // message.
    Edit2->SetText("");
    if (Edit2->CanFocus()) Edit2->SetFocus();
    ui::Abort();
  }
  Label2->SetCaption(nome.AsString());
}

void TF_Recebimento_Titulo::b_representanteClick(ui::Component*) {
  if (!F_PesquisaGlobal || !b_representante->Enabled()) return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM TALVO_FIN.REPRESENTANTE"
      " WHERE UPPER(RAZAO_SOCIAL) LIKE :wordsearch ORDER BY RAZAO_SOCIAL");
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  edtAgente->SetText(TextoChave(codigo.AsFloat()));
  edtAgenteExit(edtAgente);
}

// Same rules as the client field: blank clears the name, an unknown code is wiped and refused.
void TF_Recebimento_Titulo::edtAgenteExit(ui::Component*) {
  const double agente = CodigoDigitado(edtAgente, "Agente");
  if (agente == 0) {
    lbNomeAgente->SetCaption("");
    return;
  }
  const db::Value nome =
      BuscaCampo("TALVO_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", db::Value(agente));
  if (nome.IsNull()) {
    lbNomeAgente->SetCaption("");
    ui::MessageDlg("Agente não encontrado. Por favor, verifique!", ui::mtError, ui::mbOK);
    edtAgente->SetText("");
    if (edtAgente->CanFocus()) edtAgente->SetFocus();
    ui::Abort();
  }
  lbNomeAgente->SetCaption(nome.AsString());
}

// Runs the last search again with its text and parameters unchanged, to show the balances after a
// settlement or a cancellation. Edits made to the criteria since then do not count until the next
// search.
void TF_Recebimento_Titulo::Reativa_Sql() {
  Q_Titulo_Aberto.Close();
  Q_Titulo_Aberto.Open();
  b_detalhes->SetEnabled(PageControl1->ActivePage() == TabSheet1 && !Q_Titulo_Aberto.IsEmpty());
}

void TF_Recebimento_Titulo::PageControl1Change(ui::Component*) {
  if (PageControl1->ActivePage() == TabSheet1) {
    b_detalhes->SetEnabled(Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
    return;
  }
  b_detalhes->SetEnabled(false);
  // The types are read the first time the tab is opened and kept while the form lives.
  if (!tiposCarregados_) {
    CarregaTiposBaixa();
    tiposCarregados_ = true;
  }
  // Coming to the tab runs the search by itself only if the list is closed and both dates are
  // filled; later visits keep the rows and position.
  if (!Q_Baixa.Active() && !DezeziDateTimeEdit1->IsEmpty() && !DezeziDateTimeEdit2->IsEmpty()) SpeedButton1->Click();
}

void TF_Recebimento_Titulo::CarregaTiposBaixa() {
  Q_Tipo_Baixa.Close();
  Q_Tipo_Baixa.Open();
  std::vector<ui::DBLookupComboBox::Entry> lista;
  for (Q_Tipo_Baixa.First(); !Q_Tipo_Baixa.Eof(); Q_Tipo_Baixa.Next())
    lista.push_back({TextoChave(Q_Tipo_Baixa.FieldByName("CODIGO_TIPO_BAIXA").AsFloat()),
                     Q_Tipo_Baixa.FieldByName("DESCRICAO").AsString()});
  DBLookupComboBox2->SetList(lista);
  if (!lista.empty()) DBLookupComboBox2->SetItemIndex(0);
}

// --- settlement type ----------------------------------------------------------------

void TF_Recebimento_Titulo::Edit3Exit(ui::Component*) {
  const double tipo = TipoBaixa();
  // A blank type only switches the button off, without a message, so the user can leave the field
  // freely.
  if (tipo == 0) {
    b_baixar->SetEnabled(false);
    return;
  }
  // Any receivable type the user may use; its letter is checked below.
  db::Statement s = Sessao().Prepare(
      "SELECT DESCRICAO, TIPO FROM TALVO_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :TIPO AND RECEBER = 1"
      " AND TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1");
  s.BindAll({{"TIPO", db::Value(tipo)}});
  // C is a post-dated cheque, B bank, D cash, F payroll deduction, N cancellation and V
  // conversion. b_baixarClick branches on these letters, so a new one needs a branch there too.
  const std::string allowed = "CBDFNV";
  // No row means that the code does not exist, is not for receivables or is not permitted to this
  // user. The letter is cleared as well, so that one from an earlier type cannot steer a run.
  if (!s.Step()) {
    s.Reset();
    Label4->SetCaption("");
    v_tipo_baixa.clear();
    b_baixar->SetEnabled(false);
    ui::Abort();
  }
  Label4->SetCaption(s.Column(0).AsString());
  v_tipo_baixa = s.Column(1).IsNull() ? "" : s.Column(1).AsString();
  s.Reset();
  if (v_tipo_baixa.size() == 1 && allowed.find(v_tipo_baixa) != std::string::npos) {
    // Bank, cheque and conversion can settle several titles together; the other letters take a
    // single title, so the grid allows one row.
    DBGrid3->SetMultiSelect(v_tipo_baixa == "B" || v_tipo_baixa == "C" || v_tipo_baixa == "V");
    b_baixar->SetEnabled(true);
    return;
  }
  // Button and focus are set before the message, because Para does not come back.
  b_baixar->SetEnabled(false);
  Edit3->SetFocus();
  Para("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
       "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.",
       ui::mtInformation);
}

void TF_Recebimento_Titulo::b_tipobaixaClick(ui::Component*) {
  if (!F_PesquisaGlobal) return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      std::string("SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_BAIXA \"Código\",\n"
                  "       DECODE(TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento',"
                  " 'F', 'Desconto Folha', 'D', 'A Vista', 'V', 'Conversão') \"Tipo\"\n"
                  "  FROM (") +
      kTiposUsaveis + ") WHERE UPPER(DESCRICAO) LIKE :wordsearch ORDER BY DESCRICAO");
  // The second column, the code, is what the search returns.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  Edit3->SetText(TextoChave(codigo.AsFloat()));
  Edit3Exit(Edit3);
}

// --- settlement run -------------------------------------------------------------------

void TF_Recebimento_Titulo::MarcaSelecionados(std::vector<double>& chaves) {
  chaves.clear();
  if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
  // With nothing marked, the row under the cursor counts as the choice.
  if (DBGrid3->SelectedCount() == 0) {
    chaves.push_back(Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    return;
  }
  // The grid can only tell whether the current row is marked, so the dataset is walked from the
  // start and then put back where it was.
  const db::Bookmark atual = Q_Titulo_Aberto.GetBookmark();
  for (Q_Titulo_Aberto.First(); !Q_Titulo_Aberto.Eof(); Q_Titulo_Aberto.Next())
    if (DBGrid3->CurrentRowSelected())
      chaves.push_back(Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
  Q_Titulo_Aberto.GotoBookmark(atual);
}

// Runs one settlement: checks the type, collects the titles, refuses forbidden pairs, loads the
// financial parameters, writes the proposed work rows and opens the dialog for the letter. A
// refusal leaves through Abort, and the guard further down restores the shared query on each exit
// after it is set up. The list is read again at the end to show the new balances.
void TF_Recebimento_Titulo::b_baixarClick(ui::Component*) {
  const double tipo = TipoBaixa();
  if (tipo == 0) {
    b_baixar->SetEnabled(false);
    Edit3->SetFocus();
    Para("Tipo de baixa inválida !", ui::mtInformation);
  }
  // The code may have changed without the field being left, so the type is checked again; this
  // also refreshes v_tipo_baixa, which the rest of the method relies on.
  Edit3Exit(Edit3);
  if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
  // Rows of an earlier run would otherwise be counted in the client check and picked up by
  // statements that read the whole work table.
  Sessao().Execute("delete from talvo_fin.work_recebimento");

  // The titles of this run: the selected ones, else the current one (D, F
  // and N settle the current title only).
  const bool varios = v_tipo_baixa == "B" || v_tipo_baixa == "C" || v_tipo_baixa == "V";
  std::vector<double> chaves;
  MarcaSelecionados(chaves);
  // For a single-title type the current row replaces whatever was marked, so chaves holds exactly
  // one key from here on.
  if (!varios) chaves = {Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()};
  // Key 1 is this screen's list for the check below; key 0 is kept for the printing of notes. It
  // is emptied first, so just the titles of this run are tested.
  LimpaClausulaIn(1);
  for (double k : chaves) InsereClausulaIn(1, TVariant::Float(k));

  // A type may be forbidden for the collection species of a title.
  {
    // Each row found is a title whose collection species is listed against this type. One is
    // enough to stop the whole run, before any work row is written; the message names them all, as
    // in "101, 105".
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT DISTINCT TR.SEQUENCIAL_TITULO_RECEBER, TB.CODIGO_TIPO_BAIXA, TR.ID_ESPECIE_COBRANCA, TR.NUMERO_TITULO\n"
        "  FROM TALVO_FIN.TITULO_RECEBER TR, TALVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA TB\n"
        " WHERE TR.ID_ESPECIE_COBRANCA = TB.ID_ESPECIE_COBRANCA AND TB.CODIGO_TIPO_BAIXA = :TIPO\n"
        "   AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)\n"
        " ORDER BY TR.NUMERO_TITULO");
    q.ParamByName("TIPO").SetAsFloat(tipo);
    q.Open();
    if (!q.IsEmpty()) {
      std::string numeros;
      for (q.First(); !q.Eof(); q.Next())
        numeros += (numeros.empty() ? "" : ", ") + q.FieldByName("NUMERO_TITULO").AsString();
      Para("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): " + numeros + "!",
           ui::mtInformation);
    }
  }

  // The financial parameters of the local company of the current title.
  localRun_ = LocalTituloAtual();
  {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(recebimento_sql::kParametros);
    q.ParamByName("EMPRESA").SetAsFloat(localRun_);
    q.Open();
    if (q.IsEmpty()) Para("Atenção! É preciso configurar a tabela de parâmetros financeiros!", ui::mtWarning);
    auto flag = [&](const char* c) { return q.FieldByName(c).AsFloat() == 1; };
    // The values are matched to the members of Parametros by position, so this order must follow
    // the declaration of that type.
    parametros_ = Parametros{q.FieldByName("CONTA_CA1").Value(), q.FieldByName("CONTA_CA2").Value(),
                             q.FieldByName("CONTA_CD1").Value(), q.FieldByName("CONTA_CD2").Value(),
                             flag("REC_ACRESCIMO1_MULTA"), flag("REC_ACRESCIMO1_MORA"), flag("REC_ACRESCIMO2_MULTA"),
                             flag("REC_ACRESCIMO2_MORA"), flag("REC_DESCONTO1_DESCONTO_ATE"),
                             flag("REC_DESCONTO1_ABATIMENTO"), flag("REC_DESCONTO2_DESCONTO_ATE"),
                             flag("REC_DESCONTO2_ABATIMENTO")};
  }

  // Destroyed on every way out, including Abort and errors: closes the shared query and gives it
  // back its base text and the work table's update object, ready for the next run.
  struct Restaura {
    TF_Recebimento_Titulo& f;
    ~Restaura() {
      f.Q_Recebimento_Titulo.Close();
      f.Q_Recebimento_Titulo.SQL().SetText(f.sql_anterior);
      f.Q_Recebimento_Titulo.SetUpdateObject(&f.Upd_Recebimento_Titulo);
    }
  } restaura{*this};

  // Opened with the unfiltered base text first, because PropoeLinha appends to this dataset; the
  // filtered reading follows once the rows are stored.
  Q_Recebimento_Titulo.Close();
  Q_Recebimento_Titulo.SQL().SetText(sql_anterior);
  Q_Recebimento_Titulo.SetUpdateObject(&Upd_Recebimento_Titulo);
  Q_Recebimento_Titulo.Open();

  if (!varios) {
    const double chave = chaves.front();
    // In a full return the row starts with zero amounts and without accounts; otherwise it holds
    // the open balance with its charges and discounts.
    PropoeLinha(devolucao_integral);
    // Reads the stored row back with the columns joined from the title, so the dialog edits that
    // one record.
    AbreTrabalho("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" + TextoChave(chave) + ")");
    auto* dialogo = ui::Form::Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    // Declared after the guard for the query, so it is destroyed before it: the dialog is gone
    // when the dataset it showed is closed and reset.
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{dialogo};
    dialogo->DezeziDBDateTimeEdit1->SetEnabled(true);
    dialogo->DezeziDBDateTimeEdit1->SetColor(QColor(Qt::white));
    dialogo->AlteraRegistro(Q_Recebimento_Titulo);
    // Tag 1 means that the user confirmed. Any other value leaves no settlement, only a work row
    // that the next run deletes.
    if (dialogo->Tag == 1) {
      // The row as the dialog confirmed it, in whatever transaction is open.
      Sessao().ExecuteWith(
          "INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
          " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,"
          " CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, VALOR, ACRESCIMOS, DESCONTOS, USUARIO,"
          " DATA_CRIACAO)"
          " SELECT TALVO_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, W.SEQUENCIAL_TITULO_RECEBER, W.CONTA_ACRESCIMO1,"
          " W.CODIGO_TIPO_BAIXA, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2, W.DESCONTO1, W.DESCONTO2,"
          " W.DATA, W.CONTA_ACRESCIMO2, W.CONTA_DESCONTO1, W.CONTA_DESCONTO2, W.OBSERVACAO, W.VALOR_BRUTO,"
          " NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0), NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0), USER, SYSDATE"
          "  FROM TALVO_FIN.WORK_RECEBIMENTO W WHERE W.SEQUENCIAL_TITULO_RECEBER = :TITULO",
          {{"TITULO", db::Value(chave)}});
    }
  } else {
    Q_Cheque_Pre.Close();
    Q_Cheque_Pre.SQL().SetText(sql_anterior_cheque);
    // The 1 matches the provisional movement number PropoeLinha gives to each new row, so the two
    // have to change together.
    std::string filtro =
        "AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (";
    double total = 0;
    // PropoeLinha reads the current row of the open titles, so the list itself must move to each
    // chosen title.
    const db::Bookmark atual = Q_Titulo_Aberto.GetBookmark();
    bool primeiro = true;
    for (Q_Titulo_Aberto.First(); !Q_Titulo_Aberto.Eof(); Q_Titulo_Aberto.Next()) {
      const double k = Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
      // Equality of doubles holds here because the keys were copied from this same field.
      if (std::find(chaves.begin(), chaves.end(), k) == chaves.end()) continue;
      PropoeLinha(false);
      // Rounded after each addition so binary remainders do not build up: 0.10 plus 0.20 is kept
      // as 0.30 and not 0.30000000000000004.
      total = Centavos(total + Q_Titulo_Aberto.FieldByName("VALOR_ATUALIZADO").AsFloat());
      // Builds a list such as 101,105,110, closed by the parenthesis added after the loop.
      filtro += (primeiro ? "" : ",") + TextoChave(k);
      primeiro = false;
    }
    filtro += ")";
    Q_Titulo_Aberto.GotoBookmark(atual);
    Q_Titulo_Aberto.First();
    // The marks are dropped so the next run does not start with titles just settled.
    DBGrid3->ClearSelection();
    AbreTrabalho(filtro);

    if (v_tipo_baixa == "B") {
      Q_Movimento.Close();
      // A comparison with null matches no row, so the query opens empty and is ready to take the
      // new movement.
      Q_Movimento.ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO").Clear();
      Q_Movimento.Open();
      auto* banco = ui::Form::Create<TF_Recebimento_Titulo_Banco>(this);
      struct Libera {
        ui::Form* f;
        ~Libera() { ui::Free(f); }
      } libera{banco};
      // The dialog receives the rounded total of the chosen titles and the company of the run, and
      // has to be prepared before it is shown.
      banco->Prepara(*this, total, localRun_);
      banco->ShowModal();
    } else if (v_tipo_baixa == "C") {
      // The number is used up as a threshold: cheques created from here on draw later numbers from
      // the same sequence and so fall within Q_Cheque_Pre's condition.
      const db::Value seq = Sessao().QueryValue("select talvo_fin.sq_cheque_pre.nextval sequence from dual");
      Q_Cheque_Pre.ParamByName("ultima_sequence").SetValue(seq);
      Q_Cheque_Pre.ParamByName("DATA").SetAsDateTime(v_data_base);
      Q_Cheque_Pre.Open();
      AbreRecebimentoCheque(*this);
    } else {
      // A conversion is allowed for one client only. The count runs over the whole work table,
      // which holds just this run because it was emptied at the start.
      const int64_t clientes = Sessao()
                                   .QueryValue("select count(distinct t.codigo_cliente) from talvo_fin.work_recebimento w,"
                                               " talvo_fin.titulo_receber t"
                                               " where t.sequencial_titulo_receber = w.sequencial_titulo_receber")
                                   .AsInteger();
      if (clientes > 1) {
        // Done before the message, because Para aborts and the refresh at the end of the method
        // would not be reached.
        Reativa_Sql();
        Para("ATENÇÃO: Os titulos devem ser do mesmo cliente !", ui::mtError);
      }
      AbreRecebimentoConversao(*this);
    }
  }
  Reativa_Sql();
}

// One work row for the current open title, written at once.
void TF_Recebimento_Titulo::PropoeLinha(bool zerada) {
  db::Query& t = Q_Titulo_Aberto;
  db::Query& w = Q_Recebimento_Titulo;
  w.Append();
  w.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
  // Provisional values, as neither a movement nor a cheque exists yet; AbreTrabalho's filter for
  // several titles relies on the first of them.
  w.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsFloat(1);
  w.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetAsFloat(1);
  w.FieldByName("CODIGO_TIPO_BAIXA").SetAsFloat(TipoBaixa());
  w.FieldByName("DATA").SetAsDateTime(v_data_base);
  double a1 = 0, a2 = 0, d1 = 0, d2 = 0, bruto = 0, liquido = 0;
  // Without this block the row keeps zero amounts and empty accounts, as a full return needs.
  if (!zerada) {
    bruto = t.FieldByName("VALOR_ABERTO").AsFloat();
    liquido = t.FieldByName("VALOR_ATUALIZADO").AsFloat();
    w.FieldByName("CONTA_CA1").SetValue(parametros_.ca1);
    w.FieldByName("CONTA_CA2").SetValue(parametros_.ca2);
    w.FieldByName("CONTA_CD1").SetValue(parametros_.cd1);
    w.FieldByName("CONTA_CD2").SetValue(parametros_.cd2);
    // Fine and interest count only for an overdue title, and the parameters choose the column for
    // each. With a fine of 2.00 sent to the first and interest of 0.50 to the second, a1 is 2.00
    // and a2 is 0.50; with both sent to the first, a1 is 2.50 and a2 stays 0.
    if (t.FieldByName("DIAS_ATRASO").AsFloat() > 0) {
      const double multa = t.FieldByName("VALOR_MULTA").AsFloat(), mora = t.FieldByName("VALOR_MORA").AsFloat();
      if (parametros_.a1Multa) a1 += multa;
      if (parametros_.a1Mora) a1 += mora;
      if (parametros_.a2Multa) a2 += multa;
      if (parametros_.a2Mora) a2 += mora;
    }
    const db::Field& dataDesconto = t.FieldByName("DATA_DESCONTO");
    // The discount holds through the whole of its last day, so the deadline loses its time before
    // the comparison with the base date. A balance of 200.00 with 3 per cent gives 6.00.
    if (!dataDesconto.IsNull() && v_data_base <= std::floor(dataDesconto.AsDateTime())) {
      const double desconto = Centavos(bruto * t.FieldByName("DESCONTO").AsFloat() / 100);
      if (parametros_.d1Ate) d1 += desconto;
      if (parametros_.d2Ate) d2 += desconto;
    }
    // The rebate is a fixed amount and depends on no date, unlike the percentage discount above.
    const double abatimento = t.FieldByName("ABATIMENTO").AsFloat();
    if (parametros_.d1Abat) d1 += abatimento;
    if (parametros_.d2Abat) d2 += abatimento;
  }
  w.FieldByName("VALOR_BRUTO").SetAsFloat(bruto);
  // The net amount is the updated value the query computed; it is not derived here from the gross
  // amount, additions and discounts.
  w.FieldByName("VALOR_LIQUIDO").SetAsFloat(liquido);
  w.FieldByName("ACRESCIMO1").SetAsFloat(Centavos(a1));
  w.FieldByName("ACRESCIMO2").SetAsFloat(Centavos(a2));
  w.FieldByName("DESCONTO1").SetAsFloat(Centavos(d1));
  w.FieldByName("DESCONTO2").SetAsFloat(Centavos(d2));
  // Written at once, because the following steps read the work table through SQL and would not see
  // a row still held in the cache.
  GravaLinha();
}

// The order matters: Post runs BeforePost, which fills the account codes, ApplyUpdates sends the
// row through the current update object, and CommitUpdates then clears the cache so the row is not
// sent again. None of this commits the database transaction.
void TF_Recebimento_Titulo::GravaLinha() {
  Q_Recebimento_Titulo.Post();
  Q_Recebimento_Titulo.ApplyUpdates();
  Q_Recebimento_Titulo.CommitUpdates();
}

// filtro is joined straight onto the base text and begins with AND, so that text has to end within
// its WHERE clause. Starting from sql_anterior each time replaces the former filter.
void TF_Recebimento_Titulo::AbreTrabalho(const std::string& filtro) {
  Q_Recebimento_Titulo.Close();
  Q_Recebimento_Titulo.SQL().SetText(sql_anterior + filtro);
  Q_Recebimento_Titulo.Open();
}

// Account numbers become the codes of the local company's accounts (or of
// a company it is a branch of); an empty, 0 or unknown number none.
void TF_Recebimento_Titulo::ContasParaCodigos(db::DataSet& ds) {
  // During a run or a change of accounts the company set for it applies; otherwise the row's own
  // local company does.
  const double local = localRun_ != 0 ? localRun_ : ds.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat();
  // Pairs the number the user sees with the column that stores the code.
  const std::pair<const char*, const char*> contas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"},
                                                        {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                                                        {"CONTA_CD1", "CONTA_DESCONTO1"},
                                                        {"CONTA_CD2", "CONTA_DESCONTO2"}};
  for (const auto& [numero, codigo] : contas) {
    const db::Field& n = ds.FieldByName(numero);
    const std::string texto = n.IsNull() ? std::string() : QString::fromStdString(n.AsString()).trimmed().toStdString();
    // Starts as null and is assigned even when no lookup was made, so clearing an account number
    // also clears the code left from before. A number with blanks around it, " 12 ", is searched
    // as "12".
    db::Value valor;
    if (!texto.empty() && texto != "0")
      valor = Sessao().QueryValue(recebimento_sql::kContaPorNumero,
                                  {{"CONTA", db::Value(texto)}, {"EMPRESA", db::Value(local)}});
    ds.FieldByName(codigo).SetValue(valor);
  }
}

// --- title details ----------------------------------------------------------------------

void TF_Recebimento_Titulo::b_detalhesClick(ui::Component*) {
  if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
  // The detail form belongs to the list form of titles, so that one is created without being
  // shown, placed on the title, and freed after the detail closes.
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(this);
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{lista};
  AbreTituloReceber(*lista, Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
  TF_Titulo_Receber_Novo_Detalhe* d = lista->Detalhe;
  d->MainTable = &lista->Q_Titulo_Receber;
  // Makes the detail read-only by disabling its controls. The exit button is enabled afterwards;
  // in the reverse order it would be switched off again.
  HabilitaControles(d, false);
  d->B_Sair->SetEnabled(true);
  d->ShowModal();
}

// --- settled titles -------------------------------------------------------------------------

void TF_Recebimento_Titulo::SpeedButton1Click(ui::Component*) {
  // Company and place come from the panel shared with the first tab, so changing them there
  // affects this search too. The settlement type adds a third restriction, with 0 for all.
  Q_Baixa.Close();
  Q_Baixa.ParamByName("DATA_INICIAL").SetAsDateTime(DezeziDateTimeEdit1->Date());
  Q_Baixa.ParamByName("DATA_FINAL").SetAsDateTime(DezeziDateTimeEdit2->Date());
  Q_Baixa.ParamByName("EMPRESA").SetAsFloat(EmpresaSelecionada());
  Q_Baixa.ParamByName("LOCAL").SetAsFloat(LocalSelecionado());
  const std::string tipo = DBLookupComboBox2->KeyValue();
  Q_Baixa.ParamByName("TIPO_BAIXA").SetAsFloat(tipo.empty() ? 0 : db::StrToFloat(tipo));
  Q_Baixa.Open();
  HabilitaLiquidados();
}

void TF_Recebimento_Titulo::HabilitaLiquidados() {
  const bool linhas = Q_Baixa.Active() && !Q_Baixa.IsEmpty();
  // The query repeats the total and the count of the whole result on each row, so the current row
  // is enough and no loop is needed. With no rows there is nothing to read, hence the fixed zeros.
  lbValorTotal->SetCaption(
      db::FormatFloat("##,###,##0.00", linhas ? Q_Baixa.FieldByName("VALOR_TOTAL").AsFloat() : 0.0));
  lbQuantidade->SetCaption(linhas ? TextoChave(Q_Baixa.FieldByName("QUANTIDADE_TOTAL").AsFloat()) : "0");
  b_cancelar->SetEnabled(linhas && permite_cancelar == 1);
  // With an empty list no settlement is current, so the details of the former one are closed and
  // the actions on it switched off.
  if (!linhas) {
    for (db::Query* q :
         {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
      q->Close();
    b_modifica->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    B_Imprime->SetVisible(false);
    return;
  }
  AbreDetalheLiquidado();
}

// Tells the kind of the current settlement from the key columns of the union, each 0 where it does
// not apply. The order of the tests counts: a title row also fills SEQUENCIAL_RECEBIMENTO_FATURA,
// where a conversion keeps its own number. A row with that column at 37 and the three others at 0
// is a conversion; with TITULO filled as well it is 'T'. Returns 0 when there is no row or no key.
char TF_Recebimento_Titulo::TipoLiquidacao() {
  if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) return 0;
  auto v = [&](const char* c) { return Q_Baixa.FieldByName(c).AsFloat() != 0; };
  if (v("TITULO")) return 'T';
  if (v("MOVIMENTO_BANCARIO")) return 'B';
  if (v("CHEQUE_PRE")) return 'C';
  if (v("SEQUENCIAL_RECEBIMENTO_FATURA")) return 'V';
  return 0;
}

// Opens the detail query of the current kind and points the lower grid at it. Runs at each move in
// the upper list; with no current settlement alvo stays null, so all four are closed and the grid
// has no dataset.
void TF_Recebimento_Titulo::AbreDetalheLiquidado() {
  const char tipo = TipoLiquidacao();
  db::Query* alvo = nullptr;
  switch (tipo) {
    case 'T':
      alvo = &Q_Recebimento_Fatura;
      alvo->Close();
      alvo->ParamByName("SEQUENCIAL_RECEBIMENTO_FATURA")
          .SetValue(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").Value());
      break;
    case 'B':
      alvo = &Q_Recebimento;
      alvo->Close();
      alvo->ParamByName("MOVIMENTO_BANCARIO").SetValue(Q_Baixa.FieldByName("MOVIMENTO_BANCARIO").Value());
      break;
    case 'C':
      alvo = &Q_Recebimento_Titulo_Cheque;
      alvo->Close();
      alvo->ParamByName("CHEQUE_PRE").SetValue(Q_Baixa.FieldByName("CHEQUE_PRE").Value());
      break;
    case 'V':
      alvo = &Q_Recebimento_Conversao;
      alvo->Close();
      // The conversion number travels in the column named for the invoice receipt, as the union
      // has no column of its own for it.
      alvo->ParamByName("SEQUENCIAL_CONVERSAO").SetValue(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").Value());
      break;
    default:
      break;
  }
  for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
    if (q != alvo) q->Close();
  DS_Detalhe.SetDataSet(alvo);
  if (alvo) alvo->Open();
  // A conversion has no accounts to change here, so only the other kinds allow it. Removing a
  // single title is offered for bank movements alone, and the printing of notes for conversions
  // alone.
  b_modifica->SetEnabled(tipo == 'T' || tipo == 'B' || tipo == 'C');
  SpeedButton2->SetEnabled(tipo == 'B' && permite_cancelar == 1);
  B_Imprime->SetVisible(tipo == 'V');
}

// Cancels the whole settlement under the cursor after a confirmation. It joins an open transaction
// or starts one, and on success leaves it open; an error rolls back and is raised again.
void TF_Recebimento_Titulo::b_cancelarClick(ui::Component*) {
  const char tipo = TipoLiquidacao();
  if (tipo == 0) return;
  if (ui::MessageDlg("Deseja Realmente Cancelar a Baixa ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Database& base = DataModule_Library->Database1;
  // When a transaction is already open this work becomes part of it, so a rollback below also
  // undoes what was done in it before.
  if (!base.InTransaction()) base.StartTransaction();
  db::Connection& c = Sessao();
  try {
    switch (tipo) {
      case 'T':
        c.ExecuteWith("delete from talvo_fin.recebimento_fatura where id_recebimento_fatura = :chave",
                      {{"chave", Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").Value()}});
        break;
      case 'B': {
        const db::Value mov = Q_Baixa.FieldByName("MOVIMENTO_BANCARIO").Value();
        // Receipts go before the movement they point to, so no receipt refers to a movement that
        // is already deleted.
        c.ExecuteWith("DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :m", {{"m", mov}});
        c.ExecuteWith("DELETE FROM TALVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :m", {{"m", mov}});
        break;
      }
      case 'C':
        // The cheque is removed by the database package rather than by a DELETE from here, so what
        // has to go with it is decided there.
        c.ExecuteWith("BEGIN talvo_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre); END;",
                      {{"sequencial_cheque_pre", Q_Baixa.FieldByName("CHEQUE_PRE").Value()}});
        break;
      case 'V': {
        const db::Value conv = Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").Value();
        // The items refer to the conversion, so they are deleted first.
        c.ExecuteWith("DELETE FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :c", {{"c", conv}});
        c.ExecuteWith("DELETE FROM TALVO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :c", {{"c", conv}});
        break;
      }
      default:
        break;
    }
  } catch (...) {
    // Every kind, the cheque's too, leaves nothing half done.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
  // The returns wizard ends the transaction.
  Reativa_Sql();
  // Closed and opened again so the cancelled settlement leaves the list and the totals; the
  // parameters of the last search still apply.
  Q_Baixa.Close();
  Q_Baixa.Open();
  HabilitaLiquidados();
}

// Takes one title out of a bank movement and keeps the rest. For a movement of 300 made of
// receipts of 100 and 200, removing the first leaves one receipt and sets the movement to 200;
// removing the second as well leaves none, and the movement is deleted.
void TF_Recebimento_Titulo::SpeedButton2Click(ui::Component*) {
  if (TipoLiquidacao() != 'B' || !Q_Recebimento.Active() || Q_Recebimento.IsEmpty()) return;
  db::Database& base = DataModule_Library->Database1;
  if (!base.InTransaction()) base.StartTransaction();
  db::Connection& c = Sessao();
  // Both keys are copied before any statement runs, so the deletes, the sum and the update speak
  // of the same row.
  const db::Value mov = Q_Recebimento.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").Value();
  const db::Value titulo = Q_Recebimento.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value();
  bool restam = true;
  try {
    c.ExecuteWith("DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO RT WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :m"
                  " AND RT.SEQUENCIAL_TITULO_RECEBER = :t",
                  {{"m", mov}, {"t", titulo}});
    c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL,"
                  " USUARIO_BAIXA=NULL WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                  {{"t", titulo}});
    // Summed after the delete and in the same transaction, so the removed receipt no longer
    // counts.
    Q_Soma_Liquido.Close();
    Q_Soma_Liquido.ParamByName("MOVIMENTO_BANCARIO").SetValue(mov);
    Q_Soma_Liquido.Open();
    restam = Q_Soma_Liquido.FieldByName("CONTADOR").AsFloat() > 0;
    if (!restam)
      c.ExecuteWith("DELETE FROM TALVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :m", {{"m", mov}});
    else
      c.ExecuteWith("UPDATE TALVO_FIN.MOVIMENTO_BANCARIO SET VALOR=:valor WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :m",
                    {{"valor", Q_Soma_Liquido.FieldByName("VALOR").Value()}, {"m", mov}});
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    throw;
  }
  // A deleted movement has to leave the upper list, so that is read again; otherwise the movement
  // remains and its details are refreshed.
  if (!restam) {
    Q_Baixa.Close();
    Q_Baixa.Open();
    HabilitaLiquidados();
  } else {
    Q_Recebimento.Close();
    Q_Recebimento.Open();
  }
  Reativa_Sql();
}

// Changes the accounts of a settled title with the dialog used for new settlements. The shared
// query is pointed at the real receipt table of the kind, with the update object that writes to
// it; conversions are left out. The change is kept only if the dialog is confirmed.
void TF_Recebimento_Titulo::b_modificaClick(ui::Component*) {
  const char tipo = TipoLiquidacao();
  // The lower grid's dataset is whichever detail query is open; when none is attached the cast
  // gives null and the method returns.
  db::Query* detalhe = dynamic_cast<db::Query*>(DS_Detalhe.GetDataSet());
  if (tipo == 0 || tipo == 'V' || !detalhe || !detalhe->Active() || detalhe->IsEmpty()) return;
  std::string sql;
  db::UpdateSQL* upd = nullptr;
  std::vector<std::pair<std::string, db::Value>> params;
  const db::Value titulo = detalhe->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value();
  if (tipo == 'T') {
    // The receipt table is given the alias WORK_RECEBIMENTO, so the columns written for the work
    // table can be selected from it and the dialog finds the fields it knows.
    sql = recebimento_sql::Trabalho("TALVO_FIN.RECEBIMENTO_FATURA WORK_RECEBIMENTO",
                                    "WORK_RECEBIMENTO.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA",
                                    "WORK_RECEBIMENTO.OBSERVACAO") +
          " WHERE WORK_RECEBIMENTO.ID_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA";
    upd = &Upd_Recebimento_Titulo4;
    params = {{"SEQUENCIAL_RECEBIMENTO_FATURA", detalhe->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").Value()}};
  } else if (tipo == 'B') {
    // A receipt of this kind is found by movement and title together, as the movement alone may
    // cover several titles.
    sql = recebimento_sql::Trabalho("TALVO_FIN.RECEBIMENTO_TITULO WORK_RECEBIMENTO",
                                    "WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO", "NULL") +
          " WHERE WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO"
          "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";
    upd = &Upd_Recebimento_Titulo2;
    params = {{"SEQUENCIAL_MOVIMENTO_BANCARIO", detalhe->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").Value()},
              {"SEQUENCIAL_TITULO_RECEBER", titulo}};
  } else {
    sql = recebimento_sql::Trabalho("TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE WORK_RECEBIMENTO",
                                    "WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE ID_RECEBIMENTO_TITULO_CHEQUE", "NULL") +
          " WHERE WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :ID_RECEBIMENTO_TITULO_CHEQUE";
    upd = &Upd_Recebimento_Titulo3;
    params = {{"ID_RECEBIMENTO_TITULO_CHEQUE", detalhe->FieldByName("ID_RECEBIMENTO_TITULO_CHEQUE").Value()}};
  }
  // Besides the query, this resets localRun_, so that a later post takes the company from its own
  // row again. Being declared before the dialog's guard, it runs after the dialog is freed.
  struct Restaura {
    TF_Recebimento_Titulo& f;
    ~Restaura() {
      f.Q_Recebimento_Titulo.Close();
      f.Q_Recebimento_Titulo.SQL().SetText(f.sql_anterior);
      f.Q_Recebimento_Titulo.SetUpdateObject(&f.Upd_Recebimento_Titulo);
      f.localRun_ = 0;
    }
  } restaura{*this};
  Q_Recebimento_Titulo.Close();
  Q_Recebimento_Titulo.SQL().SetText(sql);
  Q_Recebimento_Titulo.SetUpdateObject(upd);
  // The parameters belong to the text just set, so they are filled after it and before opening.
  for (const auto& [nome, valor] : params) Q_Recebimento_Titulo.ParamByName(nome).SetValue(valor);
  Q_Recebimento_Titulo.Open();
  // Needed before the dialog posts: ContasParaCodigos looks account numbers up within this
  // company.
  localRun_ = Q_Recebimento_Titulo.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat();
  // The account change is written in the open transaction (the returns
  // wizard's), or in one of its own when none is open.
  db::Database& base = DataModule_Library->Database1;
  // Only a transaction started here is committed or rolled back here; one that was already open
  // stays with whoever opened it.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  auto* dialogo = ui::Form::Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{dialogo};
  // Limits the dialog to the accounts, and must come before AlteraRegistro opens the record.
  dialogo->SomenteContas();
  try {
    dialogo->AlteraRegistro(Q_Recebimento_Titulo);
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  if (propria && base.InTransaction()) {
    // Closing the dialog without confirming undoes whatever it had already sent to the database.
    if (dialogo->Tag == 1) base.Commit();
    else base.Rollback();
  }
}

// Prints the notes of the titles a conversion created. Their keys go under scratch key 0, which is
// where the report looks, so the list is emptied first and filled before the report is called.
void TF_Recebimento_Titulo::B_ImprimeClick(ui::Component*) {
  if (TipoLiquidacao() != 'V') return;
  LimpaClausulaIn(0);
  std::vector<double> titulos;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT SEQUENCIAL_TITULO_DESTINO FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER"
      " WHERE SEQUENCIAL_CONVERSAO = :C AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL ORDER BY SEQUENCIAL_TITULO_DESTINO");
  q.ParamByName("C").SetValue(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").Value());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    titulos.push_back(q.FieldByName("SEQUENCIAL_TITULO_DESTINO").AsFloat());
    InsereClausulaIn(0, TVariant::Float(titulos.back()));
  }
  // When ImprimeNotas is set it takes the place of the report and receives the same keys as a
  // list.
  if (ImprimeNotas) ImprimeNotas(titulos);
  else ImprimeNotasPromissorias();
}

// Fills a cheque row as it is created, with the company, date and type of the run. The user can
// change what the cheque screen lets him; BeforePost resolves the species and agency codes later.
void TF_Recebimento_Titulo::NovoCheque(db::DataSet& ds) {
  const double local = localRun_ != 0 ? localRun_ : LocalTituloAtual();
  ds.FieldByName("TIPO_PESSOA").SetAsString("F");
  ds.FieldByName("CODIGO_EMPRESA").SetAsFloat(local);
  ds.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(local);
  ds.FieldByName("NUMERO_COBRANCA").SetAsFloat(0);
  ds.FieldByName("DATA").SetAsDateTime(v_data_base);
  ds.FieldByName("CODIGO_TIPO_BAIXA").SetAsFloat(TipoBaixa());
  // Comes from the same sequence as the threshold of Q_Cheque_Pre, so a number drawn now falls
  // within the range that query shows.
  ds.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CHEQUE_PRE"));
  if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(Q_Recebimento_Titulo.FieldByName("CODIGO_REPRESENTANTE").Value());
  // With the cheque screen open, the deposit account typed there must exist. If it does not, the
  // row is cancelled before Abort, so no half-filled cheque stays in the dataset.
  if (F_Recebimento_Titulo_Cheque) {
    const std::string numero = QString::fromStdString(F_Recebimento_Titulo_Cheque->Edit3->Text()).trimmed().toStdString();
    const db::Value conta = BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA",
                                       db::Value(numero));
    if (conta.IsNull()) {
      ui::MessageDlg("Número de Conta Corrente Inválido !", ui::mtError, ui::mbOK);
      F_Recebimento_Titulo_Cheque->Edit3->SetFocus();
      ds.Cancel();
      ui::Abort();
    }
    ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta);
  }
  db::Query e(&DataModule_Library->Database1);
  e.SQL().SetText(
      "SELECT E.CODIGO_ESPECIE, E.DESCRICAO FROM TALVO_FIN.PARAMETROS P, TALVO_FIN.ESPECIE_TITULO E"
      " WHERE E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE AND P.CODIGO_EMPRESA = :EMPRESA");
  e.ParamByName("EMPRESA").SetAsFloat(local);
  e.Open();
  // The species set for cheques in the company's parameters is a proposal; with none configured
  // the fields stay blank for the user to fill.
  if (!e.IsEmpty()) {
    ds.FieldByName("CODIGO_ESPECIE").SetValue(e.FieldByName("CODIGO_ESPECIE").Value());
    ds.FieldByName("DESCRICAO_ESPECIE").SetValue(e.FieldByName("DESCRICAO").Value());
  }
}

// Returns the number of a title in the work table that can no longer take its settlement, or an
// empty string when all can. Call it within the transaction that will write the receipts, and
// before writing them: the row locks it takes last until that transaction ends.
std::string TituloLiquidadoEmOutraEstacao(db::Connection& c) {
  // In key order, so two runs over the same titles wait for each other instead of deadlocking.
  db::Database banco;
  // Borrows the caller's connection, so the lock is taken in the caller's transaction. The inner
  // block destroys the query before the handle is given back below.
  banco.AttachHandle(&c);
  {
    db::Query trava(&banco);
    trava.SQL().SetText(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN "
        "(SELECT W.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.WORK_RECEBIMENTO W) ORDER BY T.SEQUENCIAL_TITULO_RECEBER "
        "FOR UPDATE");
    // Opening runs the SELECT FOR UPDATE and waits for any other holder of the rows. Closing the
    // cursor does not release the locks; Oracle keeps them until commit or rollback.
    trava.Open();
    trava.Close();
  }
  banco.DetachHandle();
  // A statement after the lock reads what the other workstation committed.
  const db::Value titulo = c.QueryValue(
      "SELECT MIN(T.NUMERO_TITULO) FROM TALVO_FIN.WORK_RECEBIMENTO W JOIN TALVO_FIN.TITULO_RECEBER T "
      "ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER "
      "WHERE NVL(W.VALOR_BRUTO, 0) > 0 AND (T.DATA_BAIXA IS NOT NULL OR "
      "NVL(T.VALOR_BAIXADO, 0) + NVL(W.VALOR_BRUTO, 0) > NVL(T.VALOR, 0) + 0.005)");
  // The sum allows half a cent for rounding. With a title of 100.00 and 60.00 already settled, a
  // gross amount of 40.00 passes and 50.00 is reported, since 110.00 exceeds 100.005. Rows with no
  // gross amount, as in a full return, are not tested. If several titles fail, the lowest number
  // is returned.
  return titulo.IsNull() ? std::string() : titulo.AsString();
}
