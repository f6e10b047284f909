/*
 * Shows the pending pre-registrations in a grid and lets the user search them, make one effective
 * or cancel it. The statement built at the start is kept in sqlAntiga, and B_LocalizaClick
 * rebuilds MainTable from it for each search, adding a condition and the order. The grid's columns
 * also feed the field list of the search, so captions and field names tie the two together. Both
 * actions take the key of the current row through ChaveAtual, run their own query and then repeat
 * the search, so that the list shows the rows as the database now has them.
 */
#include "registry/U_ConsultaPreCadastroEntidade.h"

#include <QString>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"

namespace {

// Grid columns in order (caption, field); the last one is hidden.
struct Coluna {
  // Also the text offered in cmbCampo. B_LocalizaClick finds the column again by this caption, so
  // two columns must not share one.
  const char* titulo;
  // Goes into the search condition after "TMP.", so it must be a column of the inner select.
  // DESCRICAO_REPRESENTANTE is the exception and is handled apart in B_LocalizaClick.
  const char* campo;
  int largura;
};
// The order matters beyond the display: FormShow preselects the second entry, Entidade, as the
// search field, and the constructor hides whichever entry comes last.
const Coluna kColunas[] = {
    {"Pré Cadastro", "ID_ENTIDADE_PRE_CADASTRO", 80},
    {"Entidade", "ID_ENTIDADE", 70},
    {"Razão Social", "RAZAO_SOCIAL", 240},
    {"Nome Fantasia", "FANTASIA", 150},
    {"CPF/CNPJ", "CPF_CNPJ_FORMATADO", 130},
    {"Inscrição Estadual", "RG_INSCRICAO", 110},
    {"Agente", "DESCRICAO_REPRESENTANTE", 170},
    {"Usuário Pré Cad.", "USUARIO_CRIACAO", 100},
    {"Usuário Criação", "USUARIO_CRIACAO_EFETIVA", 100},
    {"Data Efetivação", "DATA_EFETIVACAO", 100},
    {"Data Cancelamento", "DATA_CANCELAMENTO", 110},
    {"Situação", "SITUACAO", 40},
};

// A LIKE pattern that finds the text literally.
std::string Literal(const std::string& s) {
  // Works one character at a time, so an added backslash is not escaped again: "A_5%" becomes
  // "A\_5\%". The statement that uses the result must carry ESCAPE '\'.
  std::string r;
  for (char c : s) {
    if (c == '\\' || c == '%' || c == '_') r.push_back('\\');
    r.push_back(c);
  }
  return r;
}

// Goes through QString because the text is UTF-8: accented letters such as "ã" take more than one
// byte and would be missed by a byte-wise conversion.
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

}  // namespace

// The agent as the list shows it: code "-" trade name, nothing when the row has no agent.
const char* const kDescricaoRepresentante =
    "CASE WHEN TMP.DADOS_REPRESENTANTE = '-' THEN NULL ELSE TMP.DADOS_REPRESENTANTE END";

// The joined rows are wrapped as TMP so that a search can put conditions on computed columns such
// as CPF_CNPJ_FORMATADO. For a row without an agent the concatenation leaves just "-", which the
// CASE turns into null. DESCRICAO_REPRESENTANTE is an alias of the outer select, so a WHERE at
// that level cannot name it.
std::vector<std::string> SqlPreCadastrosPendentes() {
  // The inner join on FUNCIONARIO means that a database user without an employee row sees an empty
  // list. With the permission at 1 the DECODE compares USUARIO_CRIACAO with itself and lets other
  // users' rows through; otherwise it compares with the user's own name. The left joins keep rows
  // that lack a country, agent, price table or region.
  return {
      "SELECT /*PRG#8410*/ TMP.*,",
      std::string("       ") + kDescricaoRepresentante + " DESCRICAO_REPRESENTANTE",
      "  FROM (SELECT EPC.ID_ENTIDADE_PRE_CADASTRO, EPC.ID_ENTIDADE, EPC.RAZAO_SOCIAL, EPC.FANTASIA,",
      "               EPC.ENDERECO, EPC.ENDERECO_NUMERO, EPC.ENDERECO_COMPLEMENTO, EPC.ENDERECO_BAIRRO, EPC.CIDADE,",
      "               EPC.CEP, EPC.UF, EPC.ID_PAIS, EPC.E_MAIL, EPC.CAIXA_POSTAL, EPC.FONE, EPC.FAX, EPC.CELULAR,",
      "               EPC.CONTATO, EPC.TIPO_ENTIDADE, EPC.CPF_CNPJ, EPC.RG_INSCRICAO, EPC.INSCRICAO_MUNICIPAL,",
      "               EPC.DATA_CADASTRO, EPC.DATA_NASCIMENTO, EPC.DATA_EFETIVACAO, EPC.DATA_CANCELAMENTO, EPC.SITUACAO,",
      "               EPC.MOTIVO_CANCELAMENTO, EPC.SUGESTAO_LIMITE_CREDITO, EPC.SEQUENCIAL_REGIAO_VENDA,",
      "               EPC.SEQUENCIAL_TABELA_PRECO, EPC.CODIGO_REPRESENTANTE, EPC.USUARIO_CRIACAO,",
      "               EPC.USUARIO_CRIACAO_EFETIVA, EPC.OBSERVACAO,",
      "               PA.CODIGO_PAIS, PA.DESCRICAO DESCRICAO_PAIS,",
      "               R.RAZAO_SOCIAL RAZAO_SOCIAL_AGENTE, R.NOME_FANTASIA NOME_FANTASIA_AGENTE,",
      "               TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, RV.NOME DESCRICAO_REGIAO_VENDA,",
      "               SUBSTR(DECODE(EPC.TIPO_ENTIDADE, 'J', TALVO.FORMATA_CNPJ(EPC.CPF_CNPJ),",
      "                                                'F', TALVO.FORMATA_CPF(EPC.CPF_CNPJ), EPC.CPF_CNPJ), 1, 20) CPF_CNPJ_FORMATADO,",
      "               EPC.CODIGO_REPRESENTANTE || '-' || R.NOME_FANTASIA DADOS_REPRESENTANTE",
      "          FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO EPC",
      "          JOIN TALVO_RH.FUNCIONARIO FU ON FU.USERNAME = USER",
      "          LEFT JOIN TALVO_FIS.PAIS PA ON PA.ID_PAIS = EPC.ID_PAIS",
      "          LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = EPC.CODIGO_REPRESENTANTE",
      "          LEFT JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = EPC.SEQUENCIAL_TABELA_PRECO",
      "          LEFT JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = EPC.SEQUENCIAL_REGIAO_VENDA",
      "         WHERE EPC.SITUACAO = 'P'",
      "           AND EPC.USUARIO_CRIACAO = DECODE(FU.PERMITE_EFETIVAR_PRE_CAD_ENTID, 1, EPC.USUARIO_CRIACAO, FU.USERNAME)) TMP",
  };
}

TF_ConsultaPreCadastroEntidade::TF_ConsultaPreCadastroEntidade(ui::Component* owner)
    : TF_Single_Form5(owner, "F_ConsultaPreCadastroEntidade") {
  SetCaption("Consulta Pré Cadastro de Clientes");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1000, 520);
  for (db::Query* q : {&MainTable, &Q_Efetivar, &Q_Cancelar}) q->SetDatabase(&DataModule_Library->Database1);
  MainTable.SQL().SetLines(SqlPreCadastrosPendentes());
  // The block commits on its own, so once it has run, a later failure to find or open the entity
  // does not undo the step.
  Q_Efetivar.SQL().SetLines({"BEGIN", "  TALVO_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(:ID_ENTIDADE_PRE_CADASTRO);",
                             "COMMIT;", "END;"});
  // Only a row still pending is cancelled: another user may have settled it meanwhile.
  Q_Cancelar.SQL().SetLines({"UPDATE TALVO_VEN.ENTIDADE_PRE_CADASTRO",
                             "   SET MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,",
                             "       SITUACAO = 'C'",
                             " WHERE ID_ENTIDADE_PRE_CADASTRO = :ID_ENTIDADE_PRE_CADASTRO AND SITUACAO = 'P'"});

  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "Localiza", "Localizar Registros", true);
  B_Efetivar = AddToolButton(*this, ToolBar1, "B_Efetivar", "Efetivar", "Efetivar Pré Cadastro de Cliente", true);
  B_Cancelar = AddToolButton(*this, ToolBar1, "B_Cancelar", "Cancelar", "Cancelar Pré Cadastro de Cliente ", true);
  // Each button goes in front of B_Sair, so the order of these calls is the order on the tool bar.
  PlaceBefore(B_Localiza, B_Sair);
  PlaceBefore(B_Efetivar, B_Sair);
  PlaceBefore(B_Cancelar, B_Sair);

  pnlFiltro = new ui::Panel(this, "pnlFiltro", this);
  pnlFiltro->SetAlign(ui::Align::Top);
  pnlFiltro->SetHeight(56);
  lbCampo = new ui::Label(this, "lbCampo", pnlFiltro);
  lbCampo->SetCaption("Campo");
  lbCampo->SetBounds(8, 6, 150, 16);
  cmbCampo = new ui::ComboBox(this, "cmbCampo", pnlFiltro);
  cmbCampo->SetStyle(ui::ComboStyle::DropDownList);
  cmbCampo->SetBounds(8, 24, 170, 22);
  lbOperador = new ui::Label(this, "lbOperador", pnlFiltro);
  lbOperador->SetCaption("Operador");
  lbOperador->SetBounds(186, 6, 100, 16);
  cmbOperador = new ui::ComboBox(this, "cmbOperador", pnlFiltro);
  cmbOperador->SetStyle(ui::ComboStyle::DropDownList);
  cmbOperador->SetBounds(186, 24, 110, 22);
  // The first three words are compared by name in B_LocalizaClick; the other items are written
  // into the statement as SQL operators exactly as they stand here. A changed text must be changed
  // there too.
  cmbOperador->SetItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
  lbConteudo = new ui::Label(this, "lbConteudo", pnlFiltro);
  lbConteudo->SetCaption("Conteúdo");
  lbConteudo->SetBounds(304, 6, 200, 16);
  edtConteudo = new ui::Edit(this, "edtConteudo", pnlFiltro);
  edtConteudo->SetCharCase(ui::CharCase::Upper);
  edtConteudo->SetBounds(304, 24, 320, 22);

  grdPreCadastro = new ui::DBGrid(this, "grdPreCadastro", this);
  grdPreCadastro->SetAlign(ui::Align::Client);
  grdPreCadastro->SetReadOnly(true);
  for (const auto& k : kColunas) {
    auto* c = new ui::GridColumn(this, std::string("grdPreCadastro") + k.campo, grdPreCadastro, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  // Hides SITUACAO in the grid only. B_CancelarClick reads it from MainTable, so the field must
  // stay in the statement.
  grdPreCadastro->Column(grdPreCadastro->ColumnCount() - 1)->SetVisible(false);
  grdPreCadastro->SetDataSource(&DS_MainTable);

  OnShow = ui::Handler(this, &TF_ConsultaPreCadastroEntidade::FormShow);
  B_Localiza->OnClick = ui::Handler(this, &TF_ConsultaPreCadastroEntidade::B_LocalizaClick);
  B_Efetivar->OnClick = ui::Handler(this, &TF_ConsultaPreCadastroEntidade::B_EfetivarClick);
  B_Cancelar->OnClick = ui::Handler(this, &TF_ConsultaPreCadastroEntidade::B_CancelarClick);
  // Return and the keypad's Enter both start the search. The key is passed by reference, and
  // zeroing it tells the caller that the keystroke has been used.
  edtConteudo->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      key = 0;
      ui::Dispatch(this, [this] { B_LocalizaClick(this); });
    }
  };
}

// Fills the field list from the grid's captions, which is what lets B_LocalizaClick turn the
// chosen text back into a field name. The search starts on Entidade with "Contendo".
void TF_ConsultaPreCadastroEntidade::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  std::vector<std::string> titulos;
  for (const auto* c : grdPreCadastro->Columns()) titulos.push_back(c->Caption());
  cmbCampo->SetItems(titulos);
  cmbCampo->SetItemIndex(1);
  cmbOperador->SetItemIndex(0);
  // Must be taken while MainTable still has the plain statement: a search appends its WHERE and
  // ORDER BY to this text, and a second WHERE would not parse.
  sqlAntiga = MainTable.SQL().Text();
}

// With Razão Social, "Contendo" and "ac_me", the condition is UPPER(TMP.RAZAO_SOCIAL) LIKE
// :CONTEUDO ESCAPE '\' and the bound value is "%AC\_ME%". Empty content lists every pending row
// the user may see. It also serves as the refresh after an action, with the filter then on screen.
void TF_ConsultaPreCadastroEntidade::B_LocalizaClick(ui::Component*) {
  ui::WaitCursor espera;
  // Covers a call that comes before FormShow has stored the statement.
  if (sqlAntiga.empty()) sqlAntiga = MainTable.SQL().Text();
  MainTable.Close();
  std::string sql = QString::fromStdString(sqlAntiga).trimmed().toStdString();
  const std::string conteudo = Maiusculas(QString::fromStdString(edtConteudo->Text()).trimmed().toStdString());
  std::string campo;
  for (const auto* c : grdPreCadastro->Columns())
    if (c->Caption() == cmbCampo->Text()) campo = c->FieldName();
  // Decides both whether the condition is written and whether CONTEUDO is bound below. The two
  // must agree, since the parameter exists only when the condition does.
  const bool filtra = !conteudo.empty() && !campo.empty();
  if (filtra) {
    // The field comes only from the grid's columns; the content is always bound.
    const std::string operador = cmbOperador->ItemIndex() < 0 ? "Contendo" : cmbOperador->Text();
    // The agent's description is repeated as its full expression because its alias is out of reach
    // in the WHERE. UPPER here and the upper-cased content make the comparison ignore case.
    const std::string valor =
        "UPPER(" + (campo == "DESCRICAO_REPRESENTANTE" ? std::string(kDescricaoRepresentante) : "TMP." + campo) + ")";
    if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado")
      sql += "\n WHERE " + valor + " LIKE :CONTEUDO ESCAPE '\\'";
    else
      sql += "\n WHERE " + valor + " " + operador + " :CONTEUDO";
  }
  sql += "\n ORDER BY TMP.ID_ENTIDADE_PRE_CADASTRO ";
  MainTable.SQL().SetText(sql);
  if (filtra) {
    const std::string operador = cmbOperador->ItemIndex() < 0 ? "Contendo" : cmbOperador->Text();
    std::string valor = conteudo;
    if (operador == "Contendo")
      valor = "%" + Literal(conteudo) + "%";
    else if (operador == "Iniciado")
      valor = Literal(conteudo) + "%";
    else if (operador == "Finalizado")
      valor = "%" + Literal(conteudo);
    // Bound after SetText, because the parameter belongs to the new statement.
    MainTable.ParamByName("CONTEUDO").SetAsString(valor);
  }
  MainTable.Open();
}

db::Value TF_ConsultaPreCadastroEntidade::ChaveAtual() const {
  // The active test comes first, so a closed query is not asked for its rows.
  if (!MainTable.Active() || MainTable.IsEmpty()) return db::Value();
  return MainTable.FieldByName("ID_ENTIDADE_PRE_CADASTRO").Value();
}

void TF_ConsultaPreCadastroEntidade::AbreEntidade(int idEntidade) {
  auto* d = ui::Form::Create<TF_Entidade2_Detalhe>(this);
  // Frees the detail form on leaving the method, also when preparing or showing it throws.
  struct Libera {
    TF_Entidade2_Detalhe* d;
    ~Libera() { ui::Free(d); }
  } libera{d};
  F_Entidade2_Detalhe = d;
  d->PreparaDetalhe(idEntidade, false);
  d->situacao = "A";
  d->ShowModal();
}

// Efetivates the current row, reads back the entity it produced and opens that entity. An
// exception from any of these steps ends in the one error message, and the list is reloaded either
// way.
void TF_ConsultaPreCadastroEntidade::B_EfetivarClick(ui::Component*) {
  const db::Value chave = ChaveAtual();
  if (chave.IsNull()) {
    ui::MessageDlg("Nenhum Pré Cadastro de Cliente selecionado. Localize e selecione o Pré Cadastro a efetivar.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  try {
    Q_Efetivar.ParamByName("ID_ENTIDADE_PRE_CADASTRO").SetValue(chave);
    Q_Efetivar.ExecSQL();
    // The procedure call has no output parameter, so the new entity's id is read from the
    // pre-registration row itself.
    const db::Value entidade =
        BuscaCampo("TALVO_VEN.ENTIDADE_PRE_CADASTRO", "ID_ENTIDADE", "ID_ENTIDADE_PRE_CADASTRO", chave);
    // Without an id there is nothing to open; the throw leads to the message in the catch below.
    if (entidade.IsNull())
      throw std::runtime_error("O Pré Cadastro " + chave.AsString() + " não recebeu a entidade criada.");
    AbreEntidade(static_cast<int>(entidade.AsInteger()));
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Falha ao efetivar Pré Cadastro de Cliente.\n") + e.what(), ui::mtError, ui::mbOK);
  }
  B_LocalizaClick(this);
}

// Asks for a reason and cancels the current row. Closing the reason dialog with anything but mrOk
// leaves the database untouched, though the list is still reloaded.
void TF_ConsultaPreCadastroEntidade::B_CancelarClick(ui::Component*) {
  if (!B_Cancelar->Enabled()) return;
  const db::Value chave = ChaveAtual();
  std::exception_ptr falha;
  if (chave.IsNull()) {
    ui::MessageDlg("Nenhum Pré Cadastro de Cliente selecionado. Localize e selecione o Pré Cadastro a cancelar.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  // Tests the row as it was loaded, to tell the user before a reason is asked for. The UPDATE
  // tests the status again in the database.
  if (MainTable.FieldByName("SITUACAO").AsString() != "P") {
    ui::MessageDlg("ATENÇÃO! Somente poderá ser cancelado um Pré Cadastro que esteja com a situação Pendente. "
                   "Por favor verifique.",
                   ui::mtError, ui::mbOK);
  } else {
    auto* d = ui::Form::Create<TF_PreCadastroEntidadeMotivoCancelamento>(this);
    try {
      if (d->ShowModal() == ui::mrOk) {
        Q_Cancelar.ParamByName("MOTIVO_CANCELAMENTO")
            .SetAsString(QString::fromStdString(d->mmMotivoCancelamento->Text()).trimmed().toStdString());
        Q_Cancelar.ParamByName("DATA_CANCELAMENTO").SetAsDateTime(DataHoraServidor());
        Q_Cancelar.ParamByName("ID_ENTIDADE_PRE_CADASTRO").SetValue(chave);
        Q_Cancelar.ExecSQL();
      }
    } catch (...) {
      // Kept instead of thrown on, so that the dialog is freed and the list reloaded first.
      falha = std::current_exception();
    }
    ui::Free(d);
  }
  B_LocalizaClick(this);
  // A failed cancellation reaches the error dialog after the list is fresh.
  if (falha) std::rethrow_exception(falha);
}
