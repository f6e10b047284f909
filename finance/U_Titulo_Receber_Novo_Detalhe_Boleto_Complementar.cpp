/*
 * Creates, undoes, shows and prints a complementary title for the title selected in the detail
 * form's list. T() hands out the live row of that list, so the steps work on whatever title is
 * current there. FormShow proposes number, due date, bank and account; the exit handlers keep
 * codes, descriptions and the account key in step; B_GravarClick checks again and calls the
 * database package. AbreGerado tells whether a complement exists, and Estado turns the answer into
 * button states. A first print goes through the TF_Titulo_Receber_Novo_Detalhe_Boleto dialog,
 * later ones skip it.
 */
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <QString>
#include <cmath>

#include "finance/U_PlugBoleto.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Writes a numeric key without decimals: 12.0 becomes "12", and null becomes an empty text that
// leaves the edit blank.
std::string Inteiro(const db::Value& v) {
  if (v.IsNull()) return {};
  return std::to_string(static_cast<long long>(std::llround(v.AsFloat())));
}

// The companies a row may belong to: the title's company or one it is a branch of.
const char* const kEmpresaOuMatriz =
    " AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))";

}  // namespace

// The queries get their text here and stay closed until FormShow or a button binds their
// parameters. The SQL of the three slip queries comes from the static functions of the slip
// dialog, so a column changed there changes here as well.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    ui::Component* owner)
    : TF_Consult_Form5(owner, "F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar") {
  SetCaption("Título a Receber Detalhe - Boleto Complementar");
  SetClientSize(640, 330);
  B_Localiza->SetVisible(false);
  b_grafico->SetVisible(false);
  // The caption doubles as state: Estado switches it and B_GravarClick compares it with "&Gravar",
  // so the text must be the same in all three places.
  B_Gravar = AddToolButton(*this, ToolBar1, "B_Gravar", "&Gravar", "Gravar boleto complementar", true);

  for (db::Query* q : {&Q_NumeroTitulo, &Q_LocalizaTitulo, &Q_TituloReceberGerado, &Q_VerificaBoleto,
                       &Q_ParametrosPlugBoleto, &Q_Obs_Banco, &Q_SolicitaPlugBoleto})
    q->SetDatabase(&DataModule_Library->Database1);
  // F: the number with "/" as "-" and every "-" as the company's separator;
  // the instalment lies between the first and the third separator.
  Q_NumeroTitulo.SQL().SetText(
      "SELECT /*PRG #6085*/ T.NUMERO_TITULO, NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') SEPARADOR "
      "  FROM TALVO_FIN.TITULO_RECEBER T LEFT JOIN TALVO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
      " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL");
  // Numbers compare by equality: "%" and "_" in a number are plain characters.
  Q_LocalizaTitulo.SQL().SetText(
      "SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO_TITULO "
      "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(CODIGO_CLIENTE, -1) = NVL(:CODIGO_CLIENTE, -1) "
      "   AND NVL(SEQUENCIAL_ESPECIE_TITULO, -1) = NVL(:SEQUENCIAL_ESPECIE_TITULO, -1)");
  // Starts from the conversion item whose origin is this title and takes the destination titles of
  // the same conversion. No row means that the title has no complement, and the whole form reads
  // it that way. CHAVE repeats the key under the name the list's query uses, and the DESCRICAO_
  // columns feed the detail view.
  Q_TituloReceberGerado.SQL().SetText(
      "SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_EMPRESA, "
      "       T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_CONTA_CORRENTE, T.SEQ_CONTA_CORRESPONDENTE, T.CODIGO_BANCO, "
      "       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.MULTA, T.MORA_DIARIA, "
      "       T.DESCONTO, T.ABATIMENTO, T.NUMERO_TITULO_BANCO, SUBSTR(T.OBSERVACAO, 1, 250) OBSERVACAO, "
      "       DECODE(T.CODIGO_EMPRESA_LOCAL, NULL, NULL, T.CODIGO_EMPRESA_LOCAL || ' - ' || EL.RAZAO_SOCIAL) DESCRICAO_LOCAL, "
      "       DECODE(T.CODIGO_EMPRESA, NULL, NULL, T.CODIGO_EMPRESA || ' - ' || EM.RAZAO_SOCIAL) DESCRICAO_EMPRESA, "
      "       DECODE(ET.CODIGO_ESPECIE, NULL, NULL, ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO) DESCRICAO_ESPECIE, "
      "       DECODE(T.CODIGO_CLIENTE, NULL, NULL, T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL) DESCRICAO_CLIENTE, "
      "       DECODE(T.CODIGO_CLIENTE_EMITENTE, NULL, NULL, T.CODIGO_CLIENTE_EMITENTE || ' - ' || CE.RAZAO_SOCIAL) DESCRICAO_EMITENTE, "
      "       DECODE(T.CODIGO_REPRESENTANTE, NULL, NULL, T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL) DESCRICAO_REPRESENTANTE, "
      "       DECODE(T.CODIGO_EMPENHO, NULL, NULL, T.CODIGO_EMPENHO || ' - ' || E.DESCRICAO) DESCRICAO_EMPENHO, "
      "       DECODE(T.ID_ESPECIE_COBRANCA, NULL, NULL, T.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO) DESCRICAO_ESPECIE_COBRANCA, "
      "       DECODE(T.CODIGO_BANCO, NULL, NULL, T.CODIGO_BANCO || ' - ' || B.NOME) DESCRICAO_BANCO, "
      "       DECODE(CC.NUMERO_CONTA, NULL, NULL, CC.NUMERO_CONTA || ' - ' || CC.NOME) DESCRICAO_CONTA, CC.NUMERO_CONTA, "
      "       DECODE(T.CODIGO_INDICE, NULL, NULL, T.CODIGO_INDICE || ' - ' || I.DESCRICAO) DESCRICAO_INDICE, "
      "       TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ATUALIZADO "
      "  FROM TALVO_FIN.TITULO_RECEBER T "
      "  LEFT JOIN TALVO_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
      "  LEFT JOIN TALVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
      "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
      "  LEFT JOIN TALVO_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE "
      "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
      "  LEFT JOIN TALVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
      "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
      "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
      "  LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
      " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT D.SEQUENCIAL_TITULO_DESTINO FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER O "
      "        JOIN TALVO_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
      "       WHERE O.SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO_RECEBER)");
  // Formats are set after each opening, when the fields exist; the FindField test lets a column be
  // dropped from the query without an error here. Daily interest gets four decimals, since two
  // would show 0.0333 as 0.03.
  Q_TituloReceberGerado.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
    if (db::Field* f = ds.FindField("MORA_DIARIA")) f->DisplayFormat = ",0.0000";
  };
  // One row here counts as a printed slip: it blocks undoing and sends b_imprimeClick to the
  // reprint roads.
  Q_VerificaBoleto.SQL().SetText(
      "SELECT ID_TITULO_RECEBER_BOLETO FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO");
  // True restricts the result to species of type "CO"; a complement of another species, or of
  // none, gives an empty slip query.
  Q_ParametrosPlugBoleto.SQL().SetText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto(true));
  Q_Obs_Banco.SQL().SetText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco());
  Q_SolicitaPlugBoleto.SQL().SetText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlSolicitaPlugBoleto());
  Q_Obs_Banco.BeforeOpen = [this](db::DataSet&) {
    // Runs on each opening of Q_Obs_Banco, so the slip query must be open by then. Otherwise bank
    // and account go in as null and no observation is found.
    const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
    Q_Obs_Banco.ParamByName("BANCO").SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("CODIGO_BANCO").Value()
                                                    : db::Value());
    Q_Obs_Banco.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value() : db::Value());
  };

  QWidget* p = this;
  // Returns the label so that one whose caption changes later can be kept in a member; for fixed
  // captions the result is ignored.
  auto rotulo = [this, p](const char* nome, const char* texto, int x, int y, int w = 120) {
    auto* l = new ui::Label(this, nome, p);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto edit = [this, p](const char* nome, int x, int y, int w) {
    auto* e = new ui::Edit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  auto botao = [this, p](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, p);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  // Field rows are 42 apart: labels at y0 + 38, 80, 122, 164 and 206, each edit 16 below its
  // label.
  const int y0 = 40;
  rotulo("lblCliente", "Cliente", 12, y0);
  txtCliente = rotulo("txtCliente", "", 12, y0 + 16, 600);
  rotulo("lblTitulo", "Título", 12, y0 + 38);
  edtTitulo = edit("edtTitulo", 12, y0 + 54, 150);
  rotulo("lblDataVencimento", "Data Vencimento", 180, y0 + 38);
  edtDataVencimento = new ui::DateEdit(this, "edtDataVencimento", p);
  edtDataVencimento->SetBounds(180, y0 + 54, 100, 21);
  rotulo("lblContaContabil", "Conta Contábil", 12, y0 + 80);
  edtContaContabil = edit("edtContaContabil", 12, y0 + 96, 80);
  btnContaContabil = botao("btnContaContabil", 94, y0 + 96);
  txtDescricaoContaContabil = rotulo("txtDescricaoContaContabil", "", 120, y0 + 99, 300);
  rotulo("lblEspecieCobranca", "Espécie Cobrança", 12, y0 + 122);
  edtEspecieCobranca = edit("edtEspecieCobranca", 12, y0 + 138, 80);
  btnEspecieCobranca = botao("btnEspecieCobranca", 94, y0 + 138);
  txtDescricaoEspecieCobranca = rotulo("txtDescricaoEspecieCobranca", "", 120, y0 + 141, 300);
  rotulo("lblBanco", "Banco", 12, y0 + 164);
  edtBanco = edit("edtBanco", 12, y0 + 180, 80);
  btnBanco = botao("btnBanco", 94, y0 + 180);
  txtDescricaoBanco = rotulo("txtDescricaoBanco", "", 120, y0 + 183, 300);
  rotulo("lblContaCorrente", "Conta Corrente", 12, y0 + 206);
  edtContaCorrente = edit("edtContaCorrente", 12, y0 + 222, 80);
  btnContaCorrente = botao("btnContaCorrente", 94, y0 + 222);
  txtDescricaoContaCorrente = rotulo("txtDescricaoContaCorrente", "", 120, y0 + 225, 300);
  cxRadioGroupValor = new ui::RadioGroup(this, "cxRadioGroupValor", p);
  cxRadioGroupValor->SetCaption("Valor");
  // Two options here, not three as in the slip dialog, so the indexes do not match: 1 is the
  // updated value here and the open value there. Saving turns 0 into "VA" and 1 into "VT".
  cxRadioGroupValor->SetItems({"Aberto", "Atualizado"});
  cxRadioGroupValor->SetBounds(440, y0 + 80, 180, 70);
  txtValor = rotulo("txtValor", "", 440, y0 + 156, 180);

  OnShow = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Gravar->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick);
  b_detalhe->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick);
  b_imprime->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick);
  edtContaContabil->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit);
  edtEspecieCobranca->OnExit =
      ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit);
  edtBanco->OnEnter = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter);
  edtBanco->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit);
  // Entering the account edit also notes the bank, not the account: edtBancoEnter ignores its
  // sender and reads edtBanco.
  edtContaCorrente->OnEnter = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter);
  edtContaCorrente->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit);
  cxRadioGroupValor->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick);
  // Offers active financial entries of groups 'R' and 'I'; the chosen code goes through
  // edtContaContabilExit like a typed one.
  btnContaContabil->OnClick = [this](ui::Component*) {
    Lookup(edtContaContabil,
           "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TALVO_GER.EMPENHO E "
           "  JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
           " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('R', 'I') "
           "   AND E.DESCRICAO LIKE :wordsearch ORDER BY E.CODIGO_EMPENHO",
           2, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit);
  };
  btnEspecieCobranca->OnClick = [this](ui::Component*) {
    Lookup(edtEspecieCobranca,
           "SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM TALVO_FIN.ESPECIE_COBRANCA "
           " WHERE DESCRICAO LIKE :wordsearch",
           2, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit);
  };
  btnBanco->OnClick = [this](ui::Component*) {
    // Notes the bank as it was before the search, because edtBancoExit compares the chosen one
    // with it to decide whether the account must follow.
    edtBancoEnter(edtBanco);
    Lookup(edtBanco, "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO WHERE NOME LIKE :wordsearch", 2,
           &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit);
  };
  btnContaCorrente->OnClick = [this](ui::Component*) {
    edtBancoEnter(edtContaCorrente);
    Lookup(edtContaCorrente,
           "SELECT CC.NUMERO_CONTA \"Conta\", CC.NOME \"Nome\", A.CODIGO_BANCO \"Banco\", A.CODIGO_AGENCIA \"Agência\", "
           "       CC.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TALVO_FIN.CONTA_CORRENTE CC "
           "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
           " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND CC.NOME LIKE :wordsearch",
           1, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit);
  };
}

// An owner of another type gives a null cast, and the global detail form is used instead. Callers
// dereference the result at once, so one of the two has to exist as long as this form is in use.
TF_Titulo_Receber_Novo_Detalhe* TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Detalhe() const {
  if (auto* d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(Owner())) return d;
  return F_Titulo_Receber_Novo_Detalhe;
}

// A reference to the list's own query, not a copy: moving or reopening it while this form is open
// changes the title that saving, undoing and printing act on.
db::Query& TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::T() const { return Detalhe()->Lista()->Q_Titulo_Receber; }

// Turns an edit into a bind value: blank gives null, " 12 " gives the number 12, and text that is
// not a number, such as "12A", is passed on trimmed as text.
db::Value TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Numero(ui::Edit* e) const {
  const std::string t = Trim(e->Text());
  if (t.empty()) return db::Value();
  double v = 0;
  return db::TryStrToFloat(t, v) ? db::Value(v) : db::Value(t);
}

// When it is 1, the account queries of edtBancoExit, edtContaCorrenteExit and B_GravarClick append
// kEmpresaOuMatriz and bind :CODIGO_EMPRESA.
int TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::EmpresaLocal() const { return Detalhe()->nUtilizaEmpresaLocal; }

// Runs the shared search dialog for one of the code edits: coluna picks the result column, and
// saida is the exit handler to run once the edit is filled. The account edit returns earlier and
// does not use saida.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Lookup(
    ui::Edit* edit, const std::string& sql, int coluna,
    void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)(ui::Component*)) {
  TF_PesquisaGlobal* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  db::Value r;
  try {
    dlg->Query.Close();
    dlg->Query.SQL().SetText(sql);
    // Only the account search has this parameter; it narrows the list to the bank now in edtBanco.
    if (dlg->Query.Params().FindParam("CODIGO_BANCO")) dlg->Query.ParamByName("CODIGO_BANCO").SetValue(Numero(edtBanco));
    dlg->ResultField = coluna;
    dlg->WordSearch = true;
    r = dlg->Open();
  } catch (...) {
    // The dialog is freed on the failing path too, and the error then goes on to the caller.
    ui::Free(dlg);
    throw;
  }
  ui::Free(dlg);
  if (r.IsNull()) {
    if (edit == edtContaCorrente) {
      edtContaCorrente->SetText("");
      txtDescricaoContaCorrente->SetCaption("");
    }
    return;
  }
  if (edit == edtContaCorrente) {
    // The lookup gives the account's key; the edit shows its number.
    v_sequencial_conta_corrente = r.AsFloat();
    edtContaCorrente->SetText(Texto(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", r)));
    txtDescricaoContaCorrente->SetCaption(Texto(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", r)));
    return;
  }
  edit->SetText(Inteiro(r));
  // Runs the exit handler by hand, so a chosen code gets the same description and checks as a
  // typed one.
  if (saida) (this->*saida)(edit);
}

// Proposes the next free instalment number after the current title's. The number is split into
// prefix, instalment and suffix, the instalment is raised by one and the result looked up; if a
// title already has it, that title's number is split in turn. From "1000-1" the first proposal is
// instalment 2, and if that one exists its own number leads to 3.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::NumeroProposto() {
  db::Query& t = T();
  // Prefix, suffix and instalment of a number as the database reads them:
  // I after the first separator, E before the third.
  auto partes = [](const std::string& numeroTitulo, const std::string& sep, std::string& prefixo, std::string& sufixo,
                   long long& parcela) {
    const QString original = QString::fromStdString(numeroTitulo);
    const QString s = QString::fromStdString(sep.empty() ? std::string("-") : sep);
    // Separators are unified in the copy f alone; prefix and suffix are cut from original, which
    // keeps its slashes. Positions agree between the two as long as the separator is a single
    // character.
    QString f = original;
    f.replace('/', '-');
    if (s != "-") f.replace("-", s);
    // Counts positions from 1 and returns 0 when the nth separator is missing, so the sums below
    // still give usable limits for a number with fewer separators.
    auto instr = [&f, &s](int n) {
      int k = -1;
      for (int i = 0; i < n; ++i) {
        k = f.indexOf(s, k + 1);
        if (k < 0) return 0;
      }
      return k + 1;
    };
    // In "1000-1" with separator "-", the first one is at 5, so i is 6; there is no third, so e is
    // -1, and its text "-1" has length 2. The prefix is then left(4), "1000", the suffix is empty,
    // and the part from position 6 gives instalment 1.
    const int i = instr(1) + 1;
    const int e = instr(3) - 1;
    const int l = static_cast<int>(QString::number(e).length());
    prefixo = i - l > 0 ? original.left(i - l).toStdString() : std::string();
    sufixo = e > 0 ? original.mid(e + 1, 100).toStdString() : std::string();
    const QString meio = e < i ? f.mid(i - 1) : f.mid(i - 1, e - i + 1);
    QString digitos;
    for (QChar c : meio)
      if (c.isDigit()) digitos += c;
    // No digit in the middle part counts as instalment 1, so the proposal becomes 2.
    parcela = digitos.isEmpty() ? 1 : digitos.toLongLong();
  };
  // Reads number and separator by key, so a title found in the loop is split by the same rule as
  // the first one.
  auto le = [&](const db::Value& chave, std::string& prefixo, std::string& sufixo, long long& parcela) {
    Q_NumeroTitulo.Close();
    Q_NumeroTitulo.ParamByName("SEQUENCIAL").SetValue(chave);
    Q_NumeroTitulo.Open();
    partes(Texto(Q_NumeroTitulo.FieldByName("NUMERO_TITULO").Value()),
           Texto(Q_NumeroTitulo.FieldByName("SEPARADOR").Value()), prefixo, sufixo, parcela);
  };
  auto monta = [&t](const std::string& prefixo, const std::string& sufixo, long long parcela) {
    // A blank prefix is replaced by the next instalment number itself, so the number is not built
    // on an empty base. The suffix is put back after "/", whatever separator the company uses.
    const std::string base = Trim(prefixo).empty() ? std::to_string(parcela + 1) : prefixo;
    std::string n = FormataNumeroTituloReceber(base, "", "", static_cast<int>(parcela + 1),
                                               t.FieldByName("CODIGO_EMPRESA").AsFloat());
    if (!sufixo.empty()) n += "/" + sufixo;
    return n;
  };
  std::string prefixo, sufixo;
  long long parcela = 1;
  le(t.FieldByName("CHAVE").Value(), prefixo, sufixo, parcela);
  std::string numero = monta(prefixo, sufixo, parcela);
  // The lookup compares company, client and species too, so the same number under another client
  // does not count as taken. After 1000 rounds the loop ends with the last number built, which has
  // not been looked up.
  for (int voltas = 0; voltas < 1000; ++voltas) {
    Q_LocalizaTitulo.Close();
    Q_LocalizaTitulo.ParamByName("NUMERO_TITULO").SetAsString(numero);
    Q_LocalizaTitulo.ParamByName("CODIGO_EMPRESA").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
    Q_LocalizaTitulo.ParamByName("CODIGO_CLIENTE").SetValue(t.FieldByName("CODIGO_CLIENTE").Value());
    Q_LocalizaTitulo.ParamByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(t.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value());
    Q_LocalizaTitulo.Open();
    if (Q_LocalizaTitulo.IsEmpty() || Q_LocalizaTitulo.Fields(0).AsFloat() <= 0) break;
    // Goes on from the title just found, not from the first one; otherwise each round would build
    // the same number again.
    le(Q_LocalizaTitulo.Fields(0).Value(), prefixo, sufixo, parcela);
    numero = monta(prefixo, sufixo, parcela);
  }
  return numero;
}

// Fills the form from the current title. It writes edits and descriptions directly instead of
// going through the exit handlers, so their checks, messages and aborts do not run while the form
// is being shown.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(ui::Component*) {
  db::Query& t = T();
  auto F = [&t](const char* c) { return t.FieldByName(c).Value(); };
  txtCliente->SetCaption(Inteiro(F("CODIGO_CLIENTE")) + " - " + Texto(F("RAZAO_SOCIAL_CLIENTE")));
  edtContaContabil->SetText(Inteiro(F("CODIGO_EMPENHO")));
  txtDescricaoContaContabil->SetCaption(Texto(BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", F("CODIGO_EMPENHO"))));
  edtEspecieCobranca->SetText(Inteiro(F("ID_ESPECIE_COBRANCA")));
  txtDescricaoEspecieCobranca->SetCaption(Texto(
      BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", F("ID_ESPECIE_COBRANCA"))));
  // A correspondent bank replaces the title's bank, and its account goes with it. Bank and account
  // have to come from the same pair, because B_GravarClick refuses an account that does not belong
  // to the bank.
  const bool correspondente = !F("BANCO_CORRESPONDENTE").IsNull();
  const db::Value banco = correspondente ? F("BANCO_CORRESPONDENTE") : F("CODIGO_BANCO");
  const db::Value conta = correspondente ? F("SEQ_CONTA_CORRESPONDENTE") : F("SEQUENCIAL_CONTA_CORRENTE");
  edtBanco->SetText(Inteiro(banco));
  txtDescricaoBanco->SetCaption(Texto(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", banco)));
  edtContaCorrente->SetText(Texto(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", conta)));
  txtDescricaoContaCorrente->SetCaption(Texto(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", conta)));
  // The edit shows the account's number, but saving uses this key; 0 stands for no account.
  v_sequencial_conta_corrente = conta.IsNull() ? 0 : conta.AsFloat();
  // Equal values mean no bank change, so leaving an untouched bank edit does not replace the
  // account.
  OldCodBanco = NewCodBanco = banco.IsNull() ? 0 : banco.AsFloat();
  cxRadioGroupValor->SetItemIndex(1);
  // Called by hand so that the value label is filled even if the index was already 1.
  cxRadioGroupValorClick(cxRadioGroupValor);
  const double hoje = std::floor(DataHoraServidor());
  const double vencimento = t.FieldByName("DATA_VENCIMENTO").IsNull() ? hoje : std::floor(t.FieldByName("DATA_VENCIMENTO").AsDateTime());
  // A due date in the past moves up to today, and a null one became today above: with today 45000,
  // 44990 gives 45000 and 45010 stays.
  edtDataVencimento->SetDate(vencimento < hoje ? hoje : vencimento);
  v_numero_titulo = NumeroProposto();
  edtTitulo->SetText(v_numero_titulo);
  AbreGerado();
  // A title converted earlier opens the form in undo mode, with detail and print available.
  Estado(!Q_TituloReceberGerado.IsEmpty());
  B_Gravar->SetLeft(0);
}

// Shows a figure already loaded in the list's row. The figure itself is not sent when saving; the
// package gets the option's code instead.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(ui::Component*) {
  db::Query& t = T();
  const char* campo = cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO";
  txtValor->SetCaption(db::FormatFloat("###,###,##0.00", t.FieldByName(campo).AsFloat()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(ui::Component*, ui::CloseAction&) {
  Q_ParametrosPlugBoleto.Close();
  Q_Obs_Banco.Close();
  Q_SolicitaPlugBoleto.Close();
}

// Closes and reopens each time, because the package calls change the conversion in the database
// while the open rows stay as they were read. Callers test IsEmpty afterwards.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AbreGerado() {
  Q_TituloReceberGerado.Close();
  Q_TituloReceberGerado.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T().FieldByName("CHAVE").Value());
  Q_TituloReceberGerado.Open();
}

// Detail and print need a generated title and stay disabled without one. Callers pass what
// AbreGerado has just found, not what they asked the package to do.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Estado(bool convertido) {
  B_Gravar->SetCaption(convertido ? "&Desfazer" : "&Gravar");
  b_detalhe->SetEnabled(convertido);
  b_imprime->SetEnabled(convertido);
}

// Blank is accepted without a check. For a typed code the description is shown before the checks,
// so the clerk can see which entry is being refused.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(ui::Component*) {
  const db::Value codigo = Numero(edtContaContabil);
  if (codigo.IsNull()) return;
  // Puts the focus back on the edit before aborting. The tests below rely on this not returning;
  // otherwise a disabled code could raise two messages.
  auto para = [this](const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    if (edtContaContabil->CanFocus()) edtContaContabil->SetFocus();
    ui::Abort();
  };
  txtDescricaoContaContabil->SetCaption(Texto(BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", codigo)));
  // With a unified chart of accounts the detail form's own check runs first, and the refusals
  // below speak of an account instead of an Empenho.
  const bool unificado = Detalhe()->plano_contas_unificado == 1;
  if (unificado) Detalhe()->verifica_conta_contabil(codigo.AsFloat());
  db::Statement q = Sessao().Prepare("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TALVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :c");
  q.BindAll({{"c", codigo}});
  // A code without a row counts as disabled: achou is false, so ativo is false and the first
  // refusal is shown.
  const bool achou = q.Step();
  const bool ativo = achou && !q.Column(0).IsNull() && q.Column(0).AsFloat() != 0;
  const bool financeiro = achou && !q.Column(1).IsNull() && q.Column(1).AsFloat() != 0;
  // Reset comes before the refusals because para leaves by exception and would skip it.
  q.Reset();
  if (!ativo) para(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!");
  if (!financeiro) para(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!");
}

// A filled species clears the account, number and key together, and may then fix the bank. A blank
// one changes the description alone and leaves bank and account as they were.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(ui::Component*) {
  const db::Value especie = Numero(edtEspecieCobranca);
  if (especie.IsNull()) {
    txtDescricaoEspecieCobranca->SetCaption("< Todos >");
    return;
  }
  txtDescricaoEspecieCobranca->SetCaption(
      Texto(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", especie)));
  edtContaCorrente->SetText("");
  txtDescricaoContaCorrente->SetCaption("");
  v_sequencial_conta_corrente = 0;
  const std::string tipo = Texto(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", especie));
  // The bank is fixed for type "CO" on a title without a correspondent bank; with one, the clerk
  // keeps the choice of bank.
  const bool fixa = tipo == "CO" && T().FieldByName("BANCO_CORRESPONDENTE").IsNull();
  if (fixa) {
    // A collection through a bank carries the species' bank.
    edtBancoEnter(edtBanco);
    edtBanco->SetText(Inteiro(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "CODIGO_BANCO", "ID_ESPECIE_COBRANCA", especie)));
    // May put the new bank's default account into the edit cleared above. It aborts when the
    // species has no valid bank, and then the lines below do not run and the edit's enabled state
    // stays as it was.
    edtBancoExit(edtBanco);
    // Takes the new bank as the old one, so a later exit from the bank edit sees no change and
    // keeps the account.
    edtBancoEnter(edtBanco);
  }
  edtBanco->SetEnabled(!fixa);
  btnBanco->SetEnabled(!fixa);
}

// Remembers the bank for the comparison in edtBancoExit; blank is noted as 0.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(ui::Component*) {
  const db::Value b = Numero(edtBanco);
  OldCodBanco = b.IsNull() ? 0 : b.AsFloat();
}

// Checks the bank and, when it changed, may bring in its default account. Both refusals abort,
// which also stops a caller such as edtEspecieCobrancaExit or Lookup.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(ui::Component*) {
  const db::Value banco = Numero(edtBanco);
  NewCodBanco = banco.IsNull() ? 0 : banco.AsFloat();
  // A blank or zero bank clears the description and aborts without a message, unlike an unknown
  // code, which is reported.
  if (NewCodBanco == 0) {
    txtDescricaoBanco->SetCaption("");
    ui::Abort();
  }
  const db::Value nome = BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", banco);
  if (nome.IsNull()) {
    ui::MessageDlg("Banco inválido! Verifique!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  txtDescricaoBanco->SetCaption(Texto(nome));
  // The account follows the bank only if the setting is "1" and the bank differs from the one
  // edtBancoEnter noted. Without the second test, passing through the edit would overwrite an
  // account chosen by hand.
  if (Texto(LeConfiguracao("conta_corrente_titulo_receber")) != "1" || NewCodBanco == OldCodBanco) return;
  std::string sql =
      "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME FROM TALVO_FIN.CONTA_CORRENTE CC"
      "  JOIN TALVO_FIN.BANCO B ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE WHERE B.CODIGO_BANCO = :banco";
  db::Params p{{"banco", banco}};
  // The added condition names :CODIGO_EMPRESA twice, yet one entry in the list serves both, since
  // binding goes by name.
  if (EmpresaLocal() == 1) {
    sql += kEmpresaOuMatriz;
    p.push_back({"CODIGO_EMPRESA", T().FieldByName("CODIGO_EMPRESA").Value()});
  }
  db::Statement q = Sessao().Prepare(sql);
  q.BindAll(p);
  // A bank without a matching default account leaves the account edit as it was; B_GravarClick
  // tests later whether the two belong together.
  if (q.Step()) {
    v_sequencial_conta_corrente = q.Column(0).AsFloat();
    edtContaCorrente->SetText(Texto(q.Column(1)));
    txtDescricaoContaCorrente->SetCaption(Texto(q.Column(2)));
  }
  q.Reset();
}

// Finds the account key for a typed number within the current bank. None or one match settles the
// key at once; several open the search, because the number alone cannot tell them apart.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(ui::Component*) {
  const std::string numero = Trim(edtContaCorrente->Text());
  // Blank and "0" both mean no account, so the key is dropped along with the description.
  if (numero.empty() || numero == "0") {
    v_sequencial_conta_corrente = 0;
    txtDescricaoContaCorrente->SetCaption("");
    return;
  }
  try {
    std::string sql =
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NOME FROM TALVO_FIN.CONTA_CORRENTE CC"
        "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        " WHERE A.CODIGO_BANCO = :banco AND CC.NUMERO_CONTA = :numero";
    db::Params p{{"banco", Numero(edtBanco)}, {"numero", numero}};
    if (EmpresaLocal() == 1) {
      sql += kEmpresaOuMatriz;
      p.push_back({"CODIGO_EMPRESA", T().FieldByName("CODIGO_EMPRESA").Value()});
    }
    db::Statement q = Sessao().Prepare(sql);
    q.BindAll(p);
    int n = 0;
    db::Value chave, nome;
    // Keeps the first row and merely counts the rest, as the key is used for a single match alone.
    while (q.Step()) {
      if (n++ == 0) {
        chave = q.Column(0);
        nome = q.Column(1);
      }
    }
    q.Reset();
    // With no match chave is null, so the key becomes 0 while the typed number stays in the edit.
    // The refusal is left to the account check in B_GravarClick.
    if (n < 2) {
      v_sequencial_conta_corrente = chave.IsNull() ? 0 : chave.AsFloat();
      txtDescricaoContaCorrente->SetCaption(Texto(nome));
      return;
    }
  } catch (const std::exception&) {
    // A failing query clears number, description and key without a message, so no key from an
    // earlier account remains.
    v_sequencial_conta_corrente = 0;
    edtContaCorrente->SetText("");
    txtDescricaoContaCorrente->SetCaption("");
    return;
  }
  ui::MessageDlg("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                 "pesquisa a seguir!",
                 ui::mtWarning, ui::mbOK);
  // Runs outside the try, so an error or abort from the search is not swallowed by the handler
  // above.
  btnContaCorrente->Click();
}

// Saves or undoes depending on the caption. The package does the work in the database, and the
// form goes by what AbreGerado finds afterwards: success is reported, and Estado called, once the
// complement is really there or really gone.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(ui::Component*) {
  db::Database& base = DataModule_Library->Database1;
  db::Query& t = T();
  // Runs one package call in a transaction of its own, or inside one already open, whose end is
  // then left to its owner. On an error it rolls back just its own transaction and passes the
  // exception on.
  auto bloco = [&base](const std::string& sql, const db::Params& p) {
    const bool propria = !base.InTransaction();
    if (propria) base.StartTransaction();
    try {
      Sessao().ExecuteWith(sql, p);
      if (propria) base.Commit();
    } catch (...) {
      if (propria && base.InTransaction()) base.Rollback();
      throw;
    }
  };
  if (B_Gravar->Caption() == "&Gravar") {
    // Tested again here, so saving does not depend on the exit handler having run for the last
    // value typed.
    if (BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", Numero(edtBanco)).IsNull()) {
      ui::MessageDlg("Banco inválido! Verifique!", ui::mtWarning, ui::mbOK);
      if (edtBanco->CanFocus()) edtBanco->SetFocus();
      ui::Abort();
    }
    // The account must belong to the typed bank through its agency. The key is tested, not the
    // number shown, because the key is what the package receives. This catches an account left
    // over after the bank was changed.
    std::string sql =
        "SELECT COUNT(*) FROM TALVO_FIN.CONTA_CORRENTE CC JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
        "CC.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = :banco AND CC.SEQUENCIAL_CONTA_CORRENTE = :conta";
    db::Params p{{"banco", Numero(edtBanco)}, {"conta", v_sequencial_conta_corrente}};
    if (EmpresaLocal() == 1) {
      sql += kEmpresaOuMatriz;
      p.push_back({"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA").Value()});
    }
    if (Sessao().QueryValue(sql, p).AsInteger() == 0) {
      ui::MessageDlg("Número da conta inválido ou não pertence ao Banco! Verifique!", ui::mtWarning, ui::mbOK);
      if (edtContaCorrente->CanFocus()) edtContaCorrente->SetFocus();
      ui::Abort();
    }
    // Sends the original title's key with the data for the new one. The amount is not passed: "VT"
    // or "VA" tells the package which value to take. Blank codes and a blank due date go in as
    // null.
    bloco("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber, :p_numero_titulo, "
          ":p_conta_contabil, :p_especie_cobranca, :p_banco, :p_conta_corrente, :p_data_vencimento, "
          ":p_origem_processo, :p_tipo_valor); END;",
          {{"p_sequencial_titulo_receber", t.FieldByName("CHAVE").Value()},
           {"p_numero_titulo", Trim(edtTitulo->Text())},
           {"p_conta_contabil", Numero(edtContaContabil)},
           {"p_especie_cobranca", Numero(edtEspecieCobranca)},
           {"p_banco", Numero(edtBanco)},
           {"p_conta_corrente", v_sequencial_conta_corrente},
           {"p_data_vencimento", edtDataVencimento->IsEmpty() ? db::Value() : db::Value(edtDataVencimento->Date())},
           {"p_origem_processo", v_origem_processo},
           {"p_tipo_valor", std::string(cxRadioGroupValor->ItemIndex() == 1 ? "VT" : "VA")}});
    AbreGerado();
    if (!Q_TituloReceberGerado.IsEmpty()) {
      ui::MessageDlg("Conversão realizada com sucesso! Gerado a Chave " +
                         Inteiro(Q_TituloReceberGerado.FieldByName("CHAVE").Value()),
                     ui::mtInformation, ui::mbOK);
      Estado(true);
    }
    return;
  }
  if (ui::MessageDlg("Deseja realmente desfazer a Conversão do Título?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  AbreGerado();
  Q_VerificaBoleto.Close();
  // With no complement the parameter is null, the slip query finds nothing and the undo goes on to
  // the package.
  Q_VerificaBoleto.ParamByName("TITULO").SetValue(Q_TituloReceberGerado.IsEmpty() ? db::Value()
                                                                                  : Q_TituloReceberGerado.FieldByName("CHAVE").Value());
  Q_VerificaBoleto.Open();
  if (!Q_VerificaBoleto.IsEmpty()) {
    ui::MessageDlg("Operação não permitida o boleto já foi impresso!", ui::mtError, ui::mbOK);
    return;
  }
  // Takes the original title's key, not the complement's, just as the call that created it did.
  bloco("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber); END;",
        {{"p_sequencial_titulo_receber", t.FieldByName("CHAVE").Value()}});
  AbreGerado();
  if (Q_TituloReceberGerado.IsEmpty()) {
    ui::MessageDlg("Conversão desfeita com sucesso!", ui::mtInformation, ui::mbOK);
    Estado(false);
  }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(ui::Component*) {
  // The view has no query of its own and shows what the data source supplies, so the generated
  // title is read again first.
  AbreGerado();
  auto* v = new TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(this, &DS_TituloReceberGerado);
  try {
    v->ShowModal();
  } catch (...) {
    ui::Free(v);
    throw;
  }
  // Freed after the modal run, and in the handler above on an error, so the view does not outlive
  // this click.
  ui::Free(v);
}

// A complement that already has a slip is reprinted by the slip run or sent through the
// registration service, depending on the remittance type. A first print passes the account check
// and opens the slip dialog. Without a complement the click ends quietly.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(ui::Component*) {
  db::Query& t = T();
  TF_Titulo_Receber_Novo_Detalhe* d = Detalhe();
  // Loaded for DESCONTO_ABATIMENTO_BOLETO, which decides further down whether the dialog locks
  // base date and value option.
  d->Q_ParametrosVenda.Close();
  d->Q_ParametrosVenda.ParamByName("codigo_empresa").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
  d->Q_ParametrosVenda.Open();
  AbreGerado();
  if (Q_TituloReceberGerado.IsEmpty()) return;
  const db::Value novo = Q_TituloReceberGerado.FieldByName("CHAVE").Value();
  Q_VerificaBoleto.Close();
  Q_VerificaBoleto.ParamByName("TITULO").SetValue(novo);
  Q_VerificaBoleto.Open();
  // The correspondent account has precedence in the check of a first print. The remittance type
  // below is read from the title's own account instead, as Gera does.
  const db::Value conta = Q_TituloReceberGerado.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull()
                              ? Q_TituloReceberGerado.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value()
                              : Q_TituloReceberGerado.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value();
  if (!Q_VerificaBoleto.IsEmpty()) {
    const std::string remessa =
        Texto(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "TIPO_REMESSA", "SEQUENCIAL_CONTA_CORRENTE",
                         Q_TituloReceberGerado.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value()));
    if (remessa != "PM" && remessa != "PA") {
      auto* g = ui::Form::Create<TF_eDocImpressaoBoleto>(this);
      // Set before the print call, whose arguments carry the title key and the view flag but no
      // company.
      g->Empresa = t.FieldByName("CODIGO_EMPRESA").AsFloat();
      try {
        g->ImprimeBoletoGerado(novo.AsFloat(), true);
      } catch (...) {
        ui::Free(g);
        throw;
      }
      ui::Free(g);
      return;
    }
    Q_ParametrosPlugBoleto.Close();
    // This road offers no choice: it takes the original value, option 0, and the current day as
    // base date.
    Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(0);
    Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDateTime(std::floor(db::NowLocal()));
    Q_ParametrosPlugBoleto.ParamByName("TITULO_RECEBER").SetValue(novo);
    Q_ParametrosPlugBoleto.Open();
    Q_Obs_Banco.Close();
    Q_Obs_Banco.Open();
    // The slip is submitted again before printing, and Q_SolicitaPlugBoleto is opened after that
    // to read the title as it then stands. Unlike Gera, this road generates no bank number and
    // makes no consultation.
    IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
    Q_SolicitaPlugBoleto.Close();
    Q_SolicitaPlugBoleto.ParamByName("TITULO_RECEBER").SetValue(novo);
    Q_SolicitaPlugBoleto.Open();
    ImprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto, "Print", "", nullptr);
    return;
  }
  // A false result ends the click with no message from here; a missing account is handed over as
  // key 0.
  if (!BoletoHomologado(Texto(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", conta)),
                        true, Q_TituloReceberGerado.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(),
                        conta.IsNull() ? 0 : conta.AsFloat()))
    return;
  auto* b = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
  try {
    // Key and lock are set before ShowModal, because the dialog's FormShow looks up the e-mail
    // setting by the key and leaves a locked date empty.
    b->setSequencialTitulo(novo.AsFloat());
    // A missing parameter row counts as not locked, so the clerk then chooses base date and value.
    b->habilitaOpcaoValorDocumento(!d->Q_ParametrosVenda.IsEmpty() &&
                                   d->Q_ParametrosVenda.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsFloat() == 1);
    b->ShowModal();
  } catch (...) {
    ui::Free(b);
    throw;
  }
  ui::Free(b);
}

// Builds a page of one label and one bound text per column. It holds no data: fonte belongs to the
// caller and has to outlive the form, as it does in b_detalheClick, which frees the view before
// returning.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(ui::Component* owner,
                                                                                                 db::DataSource* fonte)
    : TF_Consult_Form5(owner, "F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza") {
  SetCaption("Detalhes Título Receber");
  SetClientSize(640, 420);
  B_Localiza->SetVisible(false);
  b_detalhe->SetVisible(false);
  b_imprime->SetVisible(false);
  b_grafico->SetVisible(false);
  // Each second name must be a column of the data set behind fonte. It also forms the names of
  // label and text, so it should appear once; OBSERVACAO is recognised by name and placed apart.
  const std::pair<const char*, const char*> campos[] = {
      {"Chave", "CHAVE"}, {"Local", "DESCRICAO_LOCAL"}, {"Empresa", "DESCRICAO_EMPRESA"},
      {"Espécie", "DESCRICAO_ESPECIE"}, {"Número", "NUMERO_TITULO"}, {"Cliente", "DESCRICAO_CLIENTE"},
      {"Emitente", "DESCRICAO_EMITENTE"}, {"Agente", "DESCRICAO_REPRESENTANTE"}, {"Empenho", "DESCRICAO_EMPENHO"},
      {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"}, {"Banco", "DESCRICAO_BANCO"},
      {"Conta Corrente", "DESCRICAO_CONTA"}, {"Emissão", "DATA_EMISSAO"},
      {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"}, {"Vencimento", "DATA_VENCIMENTO"},
      {"Moeda", "DESCRICAO_INDICE"}, {"Valor", "VALOR"}, {"Multa", "MULTA"}, {"Mora Diária", "MORA_DIARIA"},
      {"Desconto", "DESCONTO"}, {"Abatimento", "ABATIMENTO"}, {"Valor Atualizado", "VALOR_ATUALIZADO"},
      {"Nº Título Banco", "NUMERO_TITULO_BANCO"}, {"Observação", "OBSERVACAO"}};
  int i = 0;
  for (const auto& [titulo, campo] : campos) {
    // Two columns of eleven; the observation takes the whole last line.
    const bool ultima = std::string(campo) == "OBSERVACAO";
    const int coluna = ultima ? 0 : i / 12, linha = ultima ? 12 : i % 12;
    const int x = 12 + coluna * 316, y = 40 + linha * 28;
    auto* l = new ui::Label(this, std::string("lbl") + campo, this);
    l->SetCaption(titulo);
    l->SetBounds(x, y, 120, 14);
    auto* t = new ui::DBText(this, std::string("txt") + campo, this);
    // In the right column 328 + 124 + 186 ends at 638, just inside the client width of 640; the
    // observation ends at 12 + 124 + 490 = 626.
    t->SetBounds(x + 124, y, ultima ? 490 : 186, 14);
    t->SetField(ui::BindField(fonte, campo));
    ++i;
  }
}
