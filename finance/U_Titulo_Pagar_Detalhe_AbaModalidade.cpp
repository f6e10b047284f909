// The "Modalidade Pagamento" tab of the payable title detail: the rows saying
// how each part of the title is paid, the remainder they leave uncovered
// (VALOR_CARTEIRA, kept on the title), the new row's defaults, the checks a
// row passes before it is stored, and the buttons that open the modality
// dialog on a new, changed or deleted row.
#include <QString>
#include <cmath>
#include <string>
#include <vector>

#include "finance/ModalidadePagamento.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_PagarSql.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// Reads a null number as 0, so sums need no null test. A stored zero and a null then look the
// same, and code that must tell them apart tests IsNull itself.
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// The stored columns of a modality row, as the insert and modify statements write them.
const char* const kColunas[] = {
    "SEQUENCIAL_TITULO_PAGAR", "VALOR", "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE", "CODIGO_BANCO_MODALIDADE",
    "CODIGO_INDICE", "MOEDA", "INDICATIVO_FORMA_PAGAMENTO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC",
    "TIPO_DOCUMENTO", "CAMPO_LIVRE", "INSTRUCAO", "CARTEIRA", "CODIGO_EMPRESA_LOCAL", "CODIGO_FILIAL",
    "HORA_CONSULTA_SALDO", "CODIGO_COMPENSACAO", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
    "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CONTA", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE",
    "VALOR_DOCUMENTO", "FATOR_VENCIMENTO", "CODIGO_BANCO", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO",
    "LINHA_DIGITAVEL_BOLETO", "CODIGO_BARRA_BOLETO", "ID_TIPO_CODBAR", "DATA_VENCIMENTO_BOLETO",
    "DATA_PAGAMENTO_BOLETO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR",
    "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO",
    "ID_PARAMETRO_PAGAMENTO_INSS", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
    "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL",
    "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "RENAVAM", "NOVO_RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO",
    "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL",
    "DIGITO_LACRE_CONECT_SOCIAL", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"};

// The favoured account's columns the row takes, when empty, from the supplier
// and then from one active account of the supplier's entity.
struct Padrao {
  // Column of the modality row. It is also the alias in the select, so the field keeps its stored
  // name.
  const char* coluna;
  // Column of FORNECEDOR (alias F) tried when the row's own column is null.
  const char* fornecedor;
  const char* conta;  // nullptr: the supplier only
};
// Each first name here is also in kColunas, so a value taken from the supplier or the account is
// written with the row when it is next saved. The select is built from the two lists together.
const Padrao kPadroes[] = {{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO", "CODIGO_BANCO"},
                           {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA", "AGENCIA"},
                           {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA", "DIGITO_AGENCIA"},
                           {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "CONTA"},
                           {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "DIGITO_CONTA"},
                           {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA", nullptr},
                           {"TIPO_CHAVE", "TIPO_CHAVE", nullptr},
                           {"CHAVE_PIX", "CHAVE_PIX", nullptr}};

// Compares the text through std::string. Comparing the char pointers would depend on where the
// literals are stored.
bool Defaulted(const std::string& c) {
  for (const Padrao& p : kPadroes)
    if (c == p.coluna) return true;
  return false;
}

// Builds the select from kColunas and kPadroes, so a new stored column needs only its entry in
// kColunas. The account join picks the lowest active key of the entity: joining all the accounts
// would repeat each modality row once per account.
std::string SqlModalidades() {
  std::string s = "SELECT /*PRG #4044*/ M.ID_TITULO_PAGAR_MODALIDADE";
  for (const char* c : kColunas) {
    // A defaulted column comes from the next loop. Adding it here too would put the same name in
    // the result twice.
    if (Defaulted(c)) continue;
    s += std::string(", M.") + c;
  }
  for (const Padrao& p : kPadroes) {
    // For the bank this gives COALESCE(M.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO, CE.CODIGO_BANCO)
    // CODIGO_BANCO_FORNECEDOR. TIPO_CHAVE has no account column and stops at the supplier.
    s += std::string(", COALESCE(M.") + p.coluna + ", F." + p.fornecedor;
    if (p.conta) s += std::string(", CE.") + p.conta;
    s += std::string(") ") + p.coluna;
  }
  // TOT is one row of title totals repeated on each modality. In the RETORNO subselect 'R' sorts
  // after 'O', so MAX makes a rejection win over a settlement. Rows of 100 settled, 50 rejected
  // and 30 without an answer give 180 launched, 100 settled and 50 rejected. BF joins on the same
  // COALESCE as the column above, so the bank name matches the code shown. A title without
  // modalities returns no row at all, hence no totals either.
  s +=
      ", SUBSTR(BF.NOME, 1, 60) BANCO_CREDITO, SUBSTR(BM.NOME, 1, 60) BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,"
      " PI.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,"
      " TOT.VALOR_TOTAL_LANCADO, TOT.VALOR_TOTAL_LIQUIDADO, TOT.VALOR_TOTAL_REJEITADO,"
      " SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,"
      " SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,"
      " SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,"
      " SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4"
      " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE M"
      " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
      " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
      " LEFT JOIN TALVO_FIN.CONTA_CORRENTE_ENTIDADE CE ON CE.ID_CONTA_CORRENTE_ENTIDADE ="
      "   (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE C2"
      "     WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)"
      " LEFT JOIN TALVO_FIN.BANCO BF ON BF.CODIGO_BANCO = COALESCE(M.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO, CE.CODIGO_BANCO)"
      " LEFT JOIN TALVO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"
      " LEFT JOIN TALVO_RH.PARAMETRO_PAGAMENTO_INSS PI ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS"
      " CROSS JOIN (SELECT NVL(SUM(X.VALOR), 0) VALOR_TOTAL_LANCADO,"
      "   NVL(SUM(CASE WHEN X.RETORNO = 'O' THEN X.VALOR END), 0) VALOR_TOTAL_LIQUIDADO,"
      "   NVL(SUM(CASE WHEN X.RETORNO = 'R' THEN X.VALOR END), 0) VALOR_TOTAL_REJEITADO"
      "   FROM (SELECT M2.VALOR, (SELECT MAX(CASE WHEN I.RETORNO = 'R' THEN 'R' WHEN I.RETORNO = 'O' THEN 'O' END)"
      "           FROM TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO I"
      "          WHERE I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE) RETORNO"
      "     FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE M2 WHERE M2.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) X) TOT"
      " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
      " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
  return s;
}

// Names and parameters grow in the same loop, so they stay paired. The key is put in front by hand
// because kColunas leaves it out.
std::string SqlInsere() {
  std::string campos = "ID_TITULO_PAGAR_MODALIDADE", valores = ":ID_TITULO_PAGAR_MODALIDADE";
  for (const char* c : kColunas) {
    campos += std::string(", ") + c;
    valores += std::string(", :") + c;
  }
  return "INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (" + campos + ") VALUES (" + valores + ")";
}

// Sets every stored column, changed or not, from the fields of the same name. The row is found by
// the OLD_ value of its key, and the key itself is not rewritten.
std::string SqlAltera() {
  std::string s = "UPDATE TALVO_FIN.TITULO_PAGAR_MODALIDADE SET ";
  bool primeiro = true;
  for (const char* c : kColunas) {
    // The separator goes before each item but the first, which leaves no comma in front of WHERE.
    s += std::string(primeiro ? "" : ", ") + c + " = :" + c;
    primeiro = false;
  }
  return s + " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

// Rows of 100 already paid, 50 rejected and 30 pending give VALOR_TOTAL 130 and
// VALOR_MODALIDADE_BAIXADA 100. EXISTS counts each modality once however many items or payments it
// has; a join would multiply its value. With GROUP BY a title without modalities yields no row, so
// readers test IsEmpty first.
const char* const kTotalModalidade =
    "SELECT /*PRG #4044*/ SUM(X.VALOR) - SUM(CASE WHEN X.REJEITADA = 1 THEN X.VALOR ELSE 0 END) VALOR_TOTAL,"
    " SUM(CASE WHEN X.BAIXADA = 1 THEN X.VALOR ELSE 0 END) VALOR_MODALIDADE_BAIXADA"
    " FROM (SELECT M.SEQUENCIAL_TITULO_PAGAR, NVL(M.VALOR, 0) VALOR,"
    "   CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    "     WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R') THEN 1 ELSE 0 END REJEITADA,"
    "   CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.PAGAMENTO_TITULO P"
    "     WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE) THEN 1 ELSE 0 END BAIXADA"
    "   FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) X"
    " GROUP BY X.SEQUENCIAL_TITULO_PAGAR";

}  // namespace

// Prepares the queries, then the controls, then the dialog, and opens nothing. The rows are read
// later by AbreModalidades, once the buttons that AfterOpen switches exist.
void TF_Titulo_Pagar_Detalhe::CriaAbaModalidade() {
  db::Database* base = &DataModule_Library->Database1;
  Q_Titulo_Modalidade.SetDatabase(base);
  Q_Total_Modalidade.SetDatabase(base);
  Q_Titulo_Modalidade.SQL().SetText(SqlModalidades());
  // The select joins several tables, so posted rows are held in the cache and written through the
  // update object, which touches TITULO_PAGAR_MODALIDADE alone.
  Q_Titulo_Modalidade.SetCachedUpdates(true);
  Q_Titulo_Modalidade.SetUpdateObject(&Upd_Titulo_Modalidade);
  Upd_Titulo_Modalidade.Name = "Upd_Titulo_Modalidade";
  Upd_Titulo_Modalidade.InsertSQL.SetText(SqlInsere());
  Upd_Titulo_Modalidade.ModifySQL.SetText(SqlAltera());
  Upd_Titulo_Modalidade.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
  Q_Total_Modalidade.SQL().SetText(kTotalModalidade);
  // AfterOpen uses the three buttons and the favoured party's controls without a null test, so the
  // query must not be opened before they are created.
  Q_Titulo_Modalidade.AfterOpen = [this](db::DataSet& ds) { Q_Titulo_ModalidadeAfterOpen(ds); };
  Q_Titulo_Modalidade.AfterInsert = [this](db::DataSet& ds) { Q_Titulo_ModalidadeAfterInsert(ds); };
  Q_Titulo_Modalidade.BeforePost = [this](db::DataSet& ds) { Q_Titulo_ModalidadeBeforePost(ds); };

  QWidget* aba = TabSheet4->Widget();
  auto* botoes = new ui::Panel(this, "pnlModalidadeBotoes", aba);
  botoes->SetAlign(ui::Align::Right);
  botoes->SetWidth(110);
  auto* totais = new ui::Panel(this, "pnlModalidadeTotais", aba);
  totais->SetAlign(ui::Align::Bottom);
  totais->SetHeight(46);
  DBGrid3 = new ui::DBGrid(this, "DBGrid3", aba);
  DBGrid3->SetAlign(ui::Align::Client);
  // Wide enough for the banks' names and the modalities' descriptions as they are registered.
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  };
  for (const Coluna& k : std::vector<Coluna>{{"CODIGO_BANCO_MODALIDADE", "Banco", 50},
                                             {"BANCO_MODALIDADE", "Nome Banco", 190},
                                             {"MODALIDADE_PAGAMENTO", "Mod.", 40},
                                             {"DESCRICAO_MODALIDADE", "Modalidade", 300},
                                             {"VALOR", "Valor", 90},
                                             {"RAZAO_SOCIAL_FAVORECIDO", "Favorecido", 240},
                                             {"CODIGO_BANCO_FORNECEDOR", "Banco Favorecido", 110},
                                             {"CODIGO_AGENCIA_FORNECEDOR", "Agência", 60},
                                             {"CONTA_CORRENTE_FORNECEDOR", "Conta", 90},
                                             {"DIGITO_CONTA_FORNECEDOR", "Díg.", 36}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid3") + k.campo, DBGrid3, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  DBGrid3->SetDataSource(&DS_Titulo_Modalidade);
  int y = 8;
  // Stacks the buttons: y is captured by reference and moves 34 per call, so the tops are 8, 42
  // and 76, with 7 between buttons 27 high.
  auto botao = [this, botoes, &y](const char* nome, const char* titulo) {
    auto* b = new ui::SpeedButton(this, nome, botoes->Widget());
    b->SetCaption(titulo);
    b->SetBounds(8, y, 94, 27);
    y += 34;
    return b;
  };
  SpeedButton1 = botao("SpeedButton1", "Ad&iciona");
  SpeedButton2 = botao("SpeedButton2", "&Modifica");
  SpeedButton3 = botao("SpeedButton3", "Excl&ui");
  QWidget* t = totais->Widget();
  int x = 8;
  // Places a caption over its value and moves x by 160, which puts the four pairs at 8, 168, 328
  // and 488.
  auto total = [this, t, &x](const char* nome, const char* titulo) {
    auto* l = new ui::Label(this, std::string("lbl") + nome, t);
    l->SetCaption(titulo);
    l->SetBounds(x, 4, 150, 14);
    auto* v = new ui::DBText(this, nome, t);
    v->SetBounds(x, 22, 150, 17);
    x += 160;
    return v;
  };
  DBTextTotalLancado = total("DBTextTotalLancado", "Total Lançado");
  DBTextTotalRejeitado = total("DBTextTotalRejeitado", "Rejeitado pelo Banco");
  DBTextTotalLiquidado = total("DBTextTotalLiquidado", "Liquidado pelo Banco");
  DBTextValorCarteira = total("DBTextValorCarteira", "Valor em Carteira");
  // These three totals come with the modality rows. The fourth, VALOR_CARTEIRA, belongs to the
  // title in the list's data source and is bound in AbreModalidades.
  DBTextTotalLancado->SetField(ui::BindField(&DS_Titulo_Modalidade, "VALOR_TOTAL_LANCADO"));
  DBTextTotalRejeitado->SetField(ui::BindField(&DS_Titulo_Modalidade, "VALOR_TOTAL_REJEITADO"));
  DBTextTotalLiquidado->SetField(ui::BindField(&DS_Titulo_Modalidade, "VALOR_TOTAL_LIQUIDADO"));

  PopupModalidade = new ui::PopupMenu(this, "PopupModalidade");
  MenuItem1 = AddMenuItem(*this, PopupModalidade, "MenuItem1", "Ad&iciona", "Ins");
  MenuItem2 = AddMenuItem(*this, PopupModalidade, "MenuItem2", "&Modifica", "Enter");
  MenuItem3 = AddMenuItem(*this, PopupModalidade, "MenuItem3", "Excl&ui", "Ctrl+Del");
  DBGrid3->SetPopupMenu(PopupModalidade);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::SpeedButton1Click);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::SpeedButton2Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::SpeedButton3Click);
  // The menu calls the handlers directly, so a disabled button does not stop it. The add and
  // delete handlers therefore test Enabled themselves, and the modify handler tests for an empty
  // set, the same condition that disables its button.
  MenuItem1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
  MenuItem2->OnClick = [this](ui::Component* s) { SpeedButton2Click(s); };
  MenuItem3->OnClick = [this](ui::Component* s) { SpeedButton3Click(s); };
  DBGrid3->OnDblClick = [this](ui::Component* s) {
    if (SpeedButton2->Enabled()) SpeedButton2Click(s);
  };

  // The dialog works on the tab's own data source, so the row it edits is the grid's current row.
  // The add, modify and delete handlers use this pointer without a null test and need it set here.
  auto* dlg = new TF_Titulo_Pagar_Detalhe_Modalidade(this);
  dlg->Liga(&DS_Titulo_Modalidade);
  F_Titulo_Pagar_Detalhe_Modalidade = dlg;
}

// A new parameter value takes effect on opening, hence the close first. The sums come from the
// database: a row still in the cache of Q_Titulo_Modalidade is not in them.
void TF_Titulo_Pagar_Detalhe::ReabreTotalModalidade() {
  Q_Total_Modalidade.Close();
  Q_Total_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Total_Modalidade.Open();
}

// Reloads the tab for the current title. Opening the rows runs AfterOpen, which sets the buttons
// and may store a new VALOR_CARTEIRA, so this call can write to the title.
void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
  if (!MainTable) return;
  if (TF_Titulo_Pagar* lista = Lista())
    DBTextValorCarteira->SetField(ui::BindField(&lista->DS_TituloPagar, "VALOR_CARTEIRA"));
  Q_Titulo_Modalidade.Close();
  Q_Titulo_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Titulo_Modalidade.Open();
  ReabreTotalModalidade();
}

// Leaves out payments tied to a modality, because the modality's own value is already deducted in
// AfterOpen and would count twice. Reversals are subtracted: a payment of 100 and its reversal of
// 100 add up to 0.
double TF_Titulo_Pagar_Detalhe::SomaPagamentosSemModalidade() {
  // The payment history with only the payments outside the modalities, summed
  // on the server: the history on screen stays as it is.
  std::string sql = sql_baixa.empty() ? std::string(titulo_pagar_sql::kBaixa) : sql_baixa;
  const std::string marca = "/*FILTRO*/";
  const size_t i = sql.find(marca);
  // The marker is an SQL comment, so the statement is also valid with it left in place. The text
  // put there starts with AND and needs a condition before it.
  if (i != std::string::npos) sql.replace(i, marca.size(), "AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL");
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT SUM(CASE WHEN B.ESTORNO <> 0 THEN -B.VALOR_BRUTO ELSE B.VALOR_BRUTO END) FROM (" + sql + ") B");
  q.ParamByName("sequencial").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  // The server time is a day number with the time as its fraction. floor drops the time: 45000.75
  // becomes 45000.
  q.ParamByName("HOJE").SetAsDate(std::floor(DataHoraServidor()));
  q.Open();
  // SUM over no payments gives one row holding null, which Numero turns into 0.
  return q.IsEmpty() ? 0 : Numero(q.Fields(0));
}

// Works out what the modalities leave uncovered and adjusts the buttons and the title to it. It
// runs on each opening of the rows, including the reopening after a deletion.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::DataSet& ds) {
  // 1
  for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                        "VALOR_OUTRAS_ENTIDADES", "VALOR_TOTAL_LANCADO", "VALOR_TOTAL_REJEITADO",
                        "VALOR_TOTAL_LIQUIDADO"})
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = "##,###,##0.00";
  // Without a title only the display formats apply. Everything below reads or writes the title.
  if (!MainTable) return;
  // 2
  const double n = CalculaValorLiquidoTitulo();
  const double p = SomaPagamentosSemModalidade();
  // With a net value of 1000 and 200 paid outside the modalities, 800 is left for them to cover.
  const double m = n - p;
  const bool semLinhas = ds.IsEmpty();
  // The totals are the same on every row, so the current one will do. An empty set has no row to
  // read them from.
  const double lancado = semLinhas ? 0 : Numero(ds.FieldByName("VALOR_TOTAL_LANCADO"));
  const double rejeitado = semLinhas ? 0 : Numero(ds.FieldByName("VALOR_TOTAL_REJEITADO"));
  // Rejected rows do not cover anything: of 800, with 500 launched and 100 of that rejected, 400
  // is left. The test below rounds to cents so that a floating-point residue does not enable the
  // add button. On a closed invoice a positive remainder leaves the button as it was.
  const double c = m - (lancado - rejeitado);
  // 3
  if (ArredondaValor(2, c) <= 0)
    SpeedButton1->SetEnabled(false);
  else if (!v_nota_entrada_fechado)
    SpeedButton1->SetEnabled(true);
  SpeedButton2->SetEnabled(!semLinhas);
  // A closed invoice's title keeps its modalities: changed, never removed.
  SpeedButton3->SetEnabled(!semLinhas && !v_nota_entrada_fechado);
  // 4: the remainder follows the rows while the title is open. It is written
  // only when it changed: looking at a title stores nothing.
  if (F("DATA_BAIXA").IsNull() && (semLinhas || m > 0)) {
    // Launching more than the title allows gives 0, not a negative remainder: 800 less 900 is
    // stored as 0.
    const double carteira = ArredondaValor(2, std::max(semLinhas ? m : c, 0.0));
    // A title being inserted has no stored row to compare with, so its own field is used.
    // Otherwise the value is read from the table, and a change made only on screen is not taken
    // for a stored one.
    const bool inserindo = MainTable->State() == db::DataSetState::Insert;
    double atual;
    if (inserindo) {
      atual = Numero(F("VALOR_CARTEIRA"));
    } else {
      const db::Value gravado = BuscaCampo("TALVO_FIN.TITULO_PAGAR", "VALOR_CARTEIRA", "SEQUENCIAL_TITULO_PAGAR",
                                           F("SEQUENCIAL_TITULO_PAGAR").Value());
      atual = gravado.IsNull() ? 0 : gravado.AsFloat();
    }
    // A null on a new title becomes -1, which no remainder can equal, so the field is filled even
    // when the remainder is 0.
    if (inserindo && F("VALOR_CARTEIRA").IsNull()) atual = -1;
    // Both sides went through the same rounding, which makes the exact comparison of doubles
    // meaningful.
    if (ArredondaValor(2, atual) != carteira) {
      if (!EmEdicao()) MainTable->Edit();
      F("VALOR_CARTEIRA").SetAsFloat(carteira);
      Calcula_Valor_Liquido();
      // A new title keeps the value in its unsaved record. One already stored is saved at once.
      if (MainTable->State() == db::DataSetState::Edit) {
        TF_Titulo_Pagar* lista = Lista();
        if (lista && lista->utiliza_devolucao == 1) {
          Gravar(*MainTable);
        } else {
          Grava();
          // Puts the title back in edit if saving ended it, since adding a modality requires the
          // title to be in edit.
          if (!EmEdicao()) MainTable->Edit();
        }
      }
    }
  }
  // 5
  edtFavorecido->SetEnabled(semLinhas);
  btnFavorecido->SetEnabled(semLinhas);
}

// Fills a new row before the user sees it. The key is drawn from the sequence here, so a cancelled
// row leaves a gap in the numbering.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::DataSet& ds) {
  // 1
  ds.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
  ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  // 2
  ds.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
  ds.FieldByName("DESCRICAO_MODALIDADE").SetAsString("Crédito Conta Corrente");
  for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
    ds.FieldByName(c).SetAsFloat(0);
  ds.FieldByName("CODIGO_INDICE").SetAsFloat(1);
  // 3: the new row proposes what is not yet launched.
  ReabreTotalModalidade();
  const double total = Q_Total_Modalidade.IsEmpty() ? 0 : Numero(Q_Total_Modalidade.FieldByName("VALOR_TOTAL"));
  const double baixada =
      Q_Total_Modalidade.IsEmpty() ? 0 : Numero(Q_Total_Modalidade.FieldByName("VALOR_MODALIDADE_BAIXADA"));
  // Settled modalities are added back: with an updated value of 1000 and 700 launched, 300 of it
  // settled, the row proposes 1000 - (700 - 300) = 600.
  ds.FieldByName("VALOR").SetAsFloat(ArredondaValor(2, Numero(F("VALOR_ATUALIZADO")) - (total - baixada)));
  // 4
  const db::Value tipo =
      BuscaCampo("TALVO_MAT.FORNECEDOR", "TIPO_CONTA", "CODIGO_FORNECEDOR", F("CODIGO_FORNECEDOR").Value());
  // Only "2" is carried over from the supplier. A null or any other type becomes "1".
  ds.FieldByName("TIPO_CONTA").SetAsString(!tipo.IsNull() && tipo.AsString() == "2" ? "2" : "1");
}

// Collects the title's values, the stored totals and the dialog's actions into one structure and
// leaves the decision to ChecaModalidade. A false result aborts the post, so the row stays
// unsaved.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::DataSet& ds) {
  TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
  TChecagemModalidade c;
  const db::Value validar = LeConfiguracao("VALIDAR_CNPJ_CPF");
  // A missing setting counts as off; only the value 1 turns the check on.
  c.validarCnpjCpf = !validar.IsNull() && validar.AsFloat() == 1;
  c.leiaute_pagfor = dlg ? dlg->leiaute_pagfor : std::string();
  c.valorTitulo = Numero(F("VALOR"));
  c.valorAberto = Numero(F("VALOR_ABERTO"));
  c.valorAtualizado = Numero(F("VALOR_ATUALIZADO"));
  c.valorLiquido = Numero(F("VALOR_LIQUIDO"));
  // The totals are read now: rows another desk stored meanwhile count towards the ceiling.
  ReabreTotalModalidade();
  // When an existing row is being changed, the sums are read before the change is written and so
  // reflect its old value.
  if (!Q_Total_Modalidade.IsEmpty())
    c.lancadoGravado = Numero(Q_Total_Modalidade.FieldByName("VALOR_TOTAL")) -
                       Numero(Q_Total_Modalidade.FieldByName("VALOR_MODALIDADE_BAIXADA"));
  // The checks reach the dialog through these callbacks. Each one does nothing when there is no
  // dialog.
  c.SetaValorCampoBoleto = [dlg] {
    if (dlg) dlg->SetaValorCampoBoleto(true);
  };
  c.FocaValor = [dlg] {
    if (dlg && dlg->DBEdit1->CanFocus()) dlg->DBEdit1->SetFocus();
  };
  c.FocaModalidade = [dlg] {
    if (dlg && dlg->DBComboBox1 && dlg->DBComboBox1->CanFocus()) dlg->DBComboBox1->SetFocus();
  };
  if (!ChecaModalidade(ds, c)) ui::Abort();
}

// --- buttons ------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(ui::Component*) {
  // The menu can call this with the button disabled, and the title must already be in edit because
  // it is saved below.
  if (!SpeedButton1->Enabled() || !MainTable || !EmEdicao()) return;
  TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    // The title is saved first so that a new one exists before a modality refers to its key.
    Gravar(*MainTable);
    // Insert fires AfterInsert, so the dialog opens with the key, the defaults and the proposed
    // value already in place.
    Q_Titulo_Modalidade.Insert();
    dlg->ShowModal();
  } else {
    Grava();
    if (!EmEdicao()) MainTable->Edit();
    dlg->NovoRegistro(Q_Titulo_Modalidade);
  }
  // The title of a closed invoice is not put back in edit here.
  if (!v_nota_entrada_fechado && !EmEdicao()) MainTable->Edit();
  // Rereads the rows whether the dialog saved or was cancelled, which brings the totals, buttons
  // and remainder up to date.
  AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(ui::Component*) {
  if (!MainTable || Q_Titulo_Modalidade.IsEmpty()) return;
  TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
  TF_Titulo_Pagar* lista = Lista();
  const bool devolucao = lista && lista->utiliza_devolucao == 1;
  // Only a title not yet stored has to be saved before its modality is changed. Pending edits of a
  // stored one are left as they are at this point.
  if (MainTable->State() == db::DataSetState::Insert) {
    if (devolucao) {
      Gravar(*MainTable);
    } else {
      Grava();
      if (!EmEdicao()) MainTable->Edit();
    }
  }
  if (devolucao) {
    Q_Titulo_Modalidade.Edit();
    dlg->ShowModal();
  } else {
    dlg->AlteraRegistro(Q_Titulo_Modalidade);
  }
  AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(ui::Component*) {
  // The button is off for a closed invoice, and the menu's delete has to respect that too.
  if (!SpeedButton3->Enabled() || Q_Titulo_Modalidade.IsEmpty()) return;
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    // Stored with the dialog's next save in return mode.
    Q_Titulo_Modalidade.Delete();
  } else {
    F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
    // Reopening with the same parameter runs AfterOpen, which recalculates the remainder and the
    // buttons. The return-mode branch does not reopen, because that would drop the deletion still
    // waiting in the cache.
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.Open();
  }
  ReabreTotalModalidade();
}
