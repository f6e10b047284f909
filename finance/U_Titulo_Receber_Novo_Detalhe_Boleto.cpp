/*
 * Turns one title into a bank slip by one of two roads, chosen in Gera by the remittance type of
 * the title's account. setSequencialTitulo is called before the form is shown, because FormShow
 * and the buttons work with the key it stores. NovoBoletoGerado joins viewing, printing and
 * e-mailing: once a slip run succeeds, later clicks reuse that slip. On the registration road
 * AbreRegistro loads the queries in a fixed order, since Q_Obs_Banco takes its parameters from the
 * open row of Q_ParametrosPlugBoleto. Refusals leave through Para, which shows a message and
 * aborts the click.
 */
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QString>
#include <cmath>

#include "finance/U_PlugBoleto.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

// Points at the form built last; the constructor sets it and the destructor clears it.
TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

const QColor kJanela(Qt::white);
const QColor kBotao(240, 240, 240);

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// A null column reads as an empty string, so callers can compare the text without testing for null
// first.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Callers write no return after this: ui::Abort leaves by exception, so the line after a refused
// check is not reached.
void Para(const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

}  // namespace

// Builds the slip query around :OPCAO_VALOR, the index of the value option. 0 takes T.VALOR, 1 the
// open amount and anything else the amount updated to :DATA_BASE; a null result becomes 0. Option
// 2 also prints :DATA_BASE as the due date, while the others follow the species'
// IMPRESSAO_VENCIMENTO_FAT. A title with DATA_BAIXA filled gives no row, so callers must expect an
// empty result. somenteCobranca tests an outer-joined table and so drops titles without a species
// too.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto(bool somenteCobranca) {
  // ENDERECO_COBRANCA decides for street, district and CEP together, so a billing street is not
  // paired with the main district. Order and invoice numbers are grouped with MAX per title, which
  // keeps a title linked to several invoices on one row. VALOR_MULTA is a percentage of the
  // original value: 200.00 at 2 gives 4.00. DESCONTO_ABATIMENTO adds the numeric instructions and
  // subtracts those of type 'S', so 10,50 and an 'S' of 2 give 8.50.
  return std::string(
             "SELECT /*PRG# 9070*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, "
             "       T.CODIGO_REPRESENTANTE, T.ID_INTEGRACAO_PLUGBOLETO, "
             "       NVL(CASE WHEN :OPCAO_VALOR = 0 THEN T.VALOR "
             "                WHEN :OPCAO_VALOR = 1 THEN TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, "
             "                     CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END) "
             "                ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
             "           END, 0) VALOR, "
             "       TO_CHAR(CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' "
             "            THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END, 'DD/MM/YYYY') DATA_VENCIMENTO, "
             "       NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(N.NUMERO_PEDIDO), 'N', TO_CHAR(N.NOTA_SAIDA), "
             "           T.NUMERO_TITULO), T.NUMERO_TITULO) NUMERO_TITULO, "
             "       REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE, "
             "       NVL(C.ENDERECO_COBRANCA, C.ENDERECO) ENDERECO, "
             "       DECODE(C.ENDERECO_COBRANCA, NULL, C.BAIRRO, C.BAIRRO_COBRANCA) BAIRRO, "
             "       REPLACE(REPLACE(DECODE(C.ENDERECO_COBRANCA, NULL, C.CEP, C.CEP_COBRANCA), '-', ''), '.', '') CEP, "
             "       NVL(CID.DESCRICAO, C.CIDADE) CIDADE, NVL(CID.UF, C.UF) UF, "
             "       C.RAZAO_SOCIAL NOME_CLIENTE, EMP.EMAIL_FINANCEIRO, "
             "       NVL(EMPC.CEP, EMP.CEP) || ' ' || NVL(EMPC.CIDADE, EMP.CIDADE) || ' ' || NVL(EMPC.UF, EMP.UF) "
             "         COMPLEMENTO_CEDENTE, "
             "       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO, BR.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO, "
             "       T.CODIGO_BANCO, "
             "       CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, "
             "       CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.ACEITE_COBRANCA, "
             "       E.ID_ESPECIE_COBRANCA, E.MULTA, CA.DIAS_PROTESTO, T.DESCONTO, "
             "       TO_CHAR(T.DATA_DESCONTO, 'DD/MM/YYYY') DATA_DESCONTO, TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, "
             "       T.NUMERO_TITULO_BANCO, NVL(CCD.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO, "
             "       'Brasil' SacadoEnderecoPais, ROUND(T.VALOR * NVL(T.MULTA, 0) / 100, 2) VALOR_MULTA, "
             "       NVL((SELECT SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) * "
             "                   TO_NUMBER(NVL(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.'), '0'))) "
             "              FROM TALVO_FIN.INSTRUCAO_TITULO IT "
             "              JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
             "             WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
             "               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N' "
             "               AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_BANCO IB "
             "                                WHERE IB.ID_INSTRUCAO_COBRANCA = IC.ID_INSTRUCAO_COBRANCA "
             "                                  AND IB.CODIGO_BANCO = T.CODIGO_BANCO AND IB.NAO_ENVIAR = 1)), 0) "
             "         DESCONTO_ABATIMENTO "
             "  FROM TALVO_FIN.TITULO_RECEBER T "
             "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
             "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
             "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC "
             "    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) "
             "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CCD ON CCD.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
             "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE "
             "  LEFT JOIN TALVO_FIN.AGENCIA AGR ON AGR.SEQUENCIAL_AGENCIA = CTC.SEQUENCIAL_AGENCIA "
             "  LEFT JOIN TALVO_FIN.BANCO BR ON BR.CODIGO_BANCO = NVL(AGR.CODIGO_BANCO, CTC.CODIGO_BANCO) "
             "  LEFT JOIN TALVO_FIN.CARTEIRA CA ON CA.CODIGO_BANCO = T.CODIGO_BANCO AND CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA "
             "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
             "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = DECODE(C.ENDERECO_COBRANCA, NULL, C.CEP, C.CEP_COBRANCA) "
             "  LEFT JOIN TALVO_FIN.CIDADE CID ON CID.ID_CIDADE = CP.CODIGO_CIDADE "
             "  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
             "  LEFT JOIN TALVO_FIS.EMPRESA EMPC ON EMPC.CODIGO_EMPRESA = CC.CODIGO_EMPRESA "
             "  LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, MAX(NS.NOTA_SAIDA) NOTA_SAIDA, MAX(P.NUMERO_PEDIDO) NUMERO_PEDIDO "
             "               FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
             "               LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
             "               LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(R.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_PEDIDO) "
             "              GROUP BY R.SEQUENCIAL_TITULO_RECEBER) N ON N.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
             " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER AND T.DATA_BAIXA IS NULL") +
         (somenteCobranca ? " AND E.TIPO = 'CO'" : "");
}

// The account's text wins when its flag is 1, even if that text is null; otherwise the bank's is
// used. The account is outer-joined, so a null account key still returns the bank's row.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco() {
  return "SELECT DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO "
         "  FROM TALVO_FIN.BANCO B LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC "
         "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE "
         " WHERE B.CODIGO_BANCO = :BANCO";
}

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlSolicitaPlugBoleto() {
  return "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM TALVO_FIN.TITULO_RECEBER "
         " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Component* owner)
    : TF_Print_Form5(owner, "F_Titulo_Receber_Novo_Detalhe_Boleto") {
  SetCaption("Impressão Boleto");
  SetClientSize(420, 250);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryParametrosFinanceiro, &Q_ParametrosPlugBoleto, &Q_Obs_Banco, &Q_SolicitaPlugBoleto})
    q->SetDatabase(base);
  qryParametrosFinanceiro.SQL().SetText(
      "SELECT P.ENVIAR_EMAIL_BOLETO FROM TALVO_FIN.PARAMETROS P JOIN TALVO_FIN.TITULO_RECEBER T "
      "    ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
  Q_ParametrosPlugBoleto.SQL().SetText(SqlParametrosPlugBoleto(false));
  Q_Obs_Banco.SQL().SetText(SqlObsBanco());
  Q_SolicitaPlugBoleto.SQL().SetText(SqlSolicitaPlugBoleto());
  // The bank's observation follows the slip row being sent.
  Q_Obs_Banco.BeforeOpen = [this](db::DataSet&) {
    // Without an open, filled slip row both parameters become null. A comparison with null matches
    // nothing, so Q_Obs_Banco then opens empty instead of keeping the bank of an earlier title.
    const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
    Q_Obs_Banco.ParamByName("BANCO").SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("CODIGO_BANCO").Value()
                                                    : db::Value());
    Q_Obs_Banco.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value() : db::Value());
  };

  QWidget* p = this;
  const int topo = 44;
  lblDataBase = new ui::Label(this, "lblDataBase", p);
  lblDataBase->SetCaption("Data Base");
  lblDataBase->SetBounds(12, topo, 100, 14);
  edtDataBase = new ui::DateEdit(this, "edtDataBase", p);
  edtDataBase->SetBounds(12, topo + 16, 100, 21);
  rdgValorDocumento = new ui::RadioGroup(this, "rdgValorDocumento", p);
  rdgValorDocumento->SetCaption("Valor Documento");
  // The order is a contract: the index goes unchanged into :OPCAO_VALOR and GerarBoleto, and index
  // 2 switches on the base date checks. Reordering the captions would change the value the slip
  // carries.
  rdgValorDocumento->SetItems({"Valor Original", "Valor Em Aberto", "Valor Atualizado"});
  rdgValorDocumento->SetBounds(130, topo, 270, 84);
  lblJustificativa = new ui::Label(this, "lblJustificativa", p);
  lblJustificativa->SetCaption("Justificativa");
  lblJustificativa->SetBounds(12, topo + 90, 100, 14);
  mmJustificativa = new ui::Memo(this, "mmJustificativa", p);
  mmJustificativa->SetBounds(12, topo + 106, 388, 90);

  B_Visualiza->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick);
  B_Imprime->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick);
  B_Envia->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
  rdgValorDocumento->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);
  OnCreate = [this](ui::Component* s) {
    TF_Print_Form5::FormCreate(s);
    FormCreate(s);
  };
  OnShow = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow);
  F_Titulo_Receber_Novo_Detalhe_Boleto = this;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() {
  // A newer form may have taken over the pointer; destroying the older one must not clear it then.
  if (F_Titulo_Receber_Novo_Detalhe_Boleto == this) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

// Creates the one slip run object of this form, so a slip generated by one button can be reprinted
// or notified by another through the same Geracao. FSQLPlugBoleto keeps the slip query's text,
// which the constructor has to have set by now.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(ui::Component*) {
  NovoBoletoGerado = false;
  Geracao = ui::Form::Create<TF_eDocImpressaoBoleto>(this);
  F_eDocImpressaoBoleto = Geracao;
  FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
}

// Cuts the time of day, so 45000.75 becomes 45000, and due date and base date are compared as
// whole days.
db::TDateTime TF_Titulo_Receber_Novo_Detalhe_Boleto::Hoje() const { return std::floor(DataHoraServidor()); }

// May return null, so callers choose their own fallback; both take today. The key is held as a
// double and rounded to an integer before it is bound.
db::Value TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal() const {
  return Sessao().QueryValue(
      "SELECT DATA_VENCIMENTO_ORIGINAL FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
      {{"t", static_cast<int64_t>(std::llround(SequencialTitulo))}});
}

// Entry 10 of the IN clause list is emptied before the key goes in, so no key from an earlier
// title stays beside this one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
  SequencialTitulo = vSequencialTitulo;
  LimpaClausulaIn(10);
  InsereClausulaIn(10, TVariant::Int(static_cast<int64_t>(std::llround(vSequencialTitulo))));
}

// The read-only state set here is what FormShow and Gera test later: a locked date is not refilled
// by FormShow, and Gera then asks for neither base date nor justification. With false the date
// starts at today and the clerk may change it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
  if (habilitar) edtDataBase->Clear();
  else edtDataBase->SetDate(Hoje());
  edtDataBase->SetReadOnly(habilitar);
  edtDataBase->SetColor(habilitar ? kBotao : kJanela);
  edtDataBase->SetTabStop(!habilitar);
  rdgValorDocumento->SetItemIndex(0);
  rdgValorDocumento->SetEnabled(!habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(ui::Component*) {
  if (!edtDataBase->ReadOnly()) edtDataBase->SetDate(Hoje());
  mmJustificativa->SetText("");
  rdgValorDocumento->SetItemIndex(0);
  qryParametrosFinanceiro.Close();
  qryParametrosFinanceiro.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
  qryParametrosFinanceiro.Open();
  // No parameter row for the title's company counts as not allowed, the same as a value other than
  // 1.
  const bool envia = !qryParametrosFinanceiro.IsEmpty() &&
                     qryParametrosFinanceiro.FieldByName("ENVIAR_EMAIL_BOLETO").AsFloat() == 1;
  B_Envia->SetVisible(envia);
  B_Envia->SetEnabled(envia);
  // Packs the visible buttons from the left so a hidden one leaves no gap: with widths of 50,
  // hiding B_Envia moves ToolButton1 from 150 to 100.
  int x = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{B_Visualiza, B_Imprime, B_Envia, ToolButton1, B_Sair}) {
    if (!c->Visible()) continue;
    c->SetLeft(x);
    x += c->Width();
  }
}

// Proposes the later of original due date and today, the same lower limit that Gera enforces. With
// today at 45000, an original date of 45010 gives 45010, and one of 44990 or null gives 45000.
// Choosing option 0 or 1 leaves the date as it is.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(ui::Component*) {
  if (rdgValorDocumento->ItemIndex() != 2) return;
  const db::Value original = VencimentoOriginal();
  const db::TDateTime hoje = Hoje();
  if (original.IsNull() || std::floor(original.AsFloat()) < hoje) edtDataBase->SetDate(hoje);
  else edtDataBase->SetDate(std::floor(original.AsFloat()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(ui::Component*) { Gera(true); }
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(ui::Component*) { Gera(false); }

// Loads the queries of the registration road for the current title and form entries. Gera may call
// it twice in one run, so each query is closed before it is opened again.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::AbreRegistro() {
  const db::Value titulo(static_cast<int64_t>(std::llround(SequencialTitulo)));
  Q_ParametrosPlugBoleto.Close();
  // Starts from the stored text, so a change made to the query's SQL meanwhile does not carry
  // over.
  Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
  Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(rdgValorDocumento->ItemIndex());
  // A locked date edit is empty, yet :DATA_BASE needs a date, so today stands in.
  const db::TDateTime data = edtDataBase->IsEmpty() ? Hoje() : edtDataBase->Date();
  Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDateTime(data);
  Q_ParametrosPlugBoleto.ParamByName("TITULO_RECEBER").SetValue(titulo);
  Q_ParametrosPlugBoleto.Open();
  // Opened after the slip query because its BeforeOpen reads bank and account from that row.
  Q_Obs_Banco.Close();
  Q_Obs_Banco.Open();
  Q_SolicitaPlugBoleto.Close();
  Q_SolicitaPlugBoleto.ParamByName("TITULO_RECEBER").SetValue(titulo);
  Q_SolicitaPlugBoleto.Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Gera(bool visualizar) {
  if (!edtDataBase->ReadOnly()) {
    if (edtDataBase->IsEmpty() || edtDataBase->Date() <= 0)
      Para("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
    // Counts characters, not UTF-8 bytes: "correção" has 8 characters in 10 bytes and is refused.
    if (QString::fromStdString(mmJustificativa->Text()).length() < 10)
      Para("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
  }
  Geracao->Imprimir = visualizar ? 0 : 1;
  if (rdgValorDocumento->ItemIndex() == 2) {
    const db::TDateTime hoje = Hoje();
    const db::Value v = VencimentoOriginal();
    const db::TDateTime original = v.IsNull() ? hoje : std::floor(v.AsFloat());
    const db::TDateTime base = std::floor(edtDataBase->Date());
    // The base date may not fall before the later of original due date and today. With today 45000
    // and original 45010, 45005 is refused here; with original 44990, 44999 is refused by the next
    // test and 45000 passes. A null original date counts as today.
    if (original >= hoje && base < original)
      Para("A Data Base não pode ser menor que a data de vencimento!", ui::mtInformation);
    if (original < hoje && base < hoje) Para("A Data Base não pode ser menor que a data corrente!", ui::mtInformation);
  }
  // Reads the title's own account, without the slip query's fallback to the bank's default one. A
  // null type becomes an empty string and so takes the slip run of Geracao.
  const std::string remessa = Texto(Sessao().QueryValue(
      "SELECT CC.TIPO_REMESSA FROM TALVO_FIN.CONTA_CORRENTE CC JOIN TALVO_FIN.TITULO_RECEBER T "
      "    ON T.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE WHERE T.SEQUENCIAL_TITULO_RECEBER = :t",
      {{"t", static_cast<int64_t>(std::llround(SequencialTitulo))}}));
  try {
    if (remessa != "PM" && remessa != "PA") {
      // The first successful run generates the slip and later clicks reprint it. The flag takes
      // GerarBoleto's result, so a run that returns false is tried again on the next click.
      if (NovoBoletoGerado)
        Geracao->ImprimeBoletoGerado(SequencialTitulo, visualizar);
      else
        NovoBoletoGerado = Geracao->GerarBoleto("M", visualizar ? "V" : "I", rdgValorDocumento->ItemIndex(),
                                                edtDataBase->IsEmpty() ? 0 : edtDataBase->Date(),
                                                mmJustificativa->Text(), true, true, false);
    } else {
      AbreRegistro();
      const std::string nosso =
          Q_ParametrosPlugBoleto.IsEmpty() ? std::string()
                                           : QString::fromStdString(Texto(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").Value()))
                                                 .trimmed()
                                                 .toStdString();
      // Blank or a lone "." both mean that the title has no bank number yet; the text was trimmed
      // above, so " . " counts as well. Without a slip row there is nothing to number.
      if (!Q_ParametrosPlugBoleto.IsEmpty() && (nosso.empty() || nosso == ".")) {
        // Each title gets its bank number in a transaction of its own; a
        // failure stops here and nothing is registered.
        db::Database& base = DataModule_Library->Database1;
        for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next()) {
          // Commit and rollback belong to whoever opened the transaction: if one is already
          // running, the call joins it and leaves its end to the owner.
          const bool propria = !base.InTransaction();
          if (propria) base.StartTransaction();
          try {
            Sessao().ExecuteWith("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:p_sequencial_titulo_receber); END;",
                                 {{"p_sequencial_titulo_receber",
                                   Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
            if (propria) base.Commit();
          } catch (const std::exception& e) {
            if (propria && base.InTransaction()) base.Rollback();
            Para("Não foi possível gerar o nosso número do título, o boleto não foi registrado:\n" +
                     std::string(e.what()),
                 ui::mtError);
          }
        }
        // The open rows still hold the old number, so they are read again before registration.
        AbreRegistro();
      }
      IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
      // AbreRegistro opened this query before registration; reopening it gives the consultation
      // and the print the title as it stands now, with its ID_INTEGRACAO_PLUGBOLETO.
      Q_SolicitaPlugBoleto.Close();
      Q_SolicitaPlugBoleto.Open();
      ConsultarBoletosPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", "TITULOS_RECEBER", mmJustificativa->Text());
      ImprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto, visualizar ? "Open" : "Print", "", nullptr);
      if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->AbreBoletos();
    }
    // After a finished run the value option is frozen, so the form cannot show an option the slip
    // was not made with. An abort or error jumps past this line and leaves the choice open.
    rdgValorDocumento->SetEnabled(false);
  } catch (const ui::EAbort&) {
    // The refusal was shown where it happened.
    ui::Abort();
  } catch (const std::exception& e) {
    Para(e.what(), ui::mtError);
  }
}

// Notifies about an existing slip or makes one first. GerarBoleto runs with "N" where Gera passes
// "V" or "I", and its result lands in the same NovoBoletoGerado, so a later view or print on the
// slip run road reuses this slip.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(ui::Component*) {
  if (!B_Envia->Enabled()) return;
  // With a slip at hand only the notification is created; date and justification are not asked for
  // again.
  if (NovoBoletoGerado) {
    if (Geracao->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
      ui::MessageDlg("Notificação de Envio de E-mail gerado com sucesso!", ui::mtInformation, ui::mbOK);
    else
      ui::MessageDlg("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                     "Financeiro está preenchido!",
                     ui::mtError, ui::mbOK);
    return;
  }
  if (edtDataBase->IsEmpty() || edtDataBase->Date() <= 0)
    Para("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
  if (QString::fromStdString(mmJustificativa->Text()).length() < 10)
    Para("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
  NovoBoletoGerado = Geracao->GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                                          mmJustificativa->Text(), true, true, false);
  if (!NovoBoletoGerado) return;
  if (Geracao->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
    ui::MessageDlg("Notificação de Envio de E-mail gerado com sucesso!", ui::mtInformation, ui::mbOK);
  else
    ui::MessageDlg("Falha ao gerar Notificação de Envio de E-mail.", ui::mtError, ui::mbOK);
}
