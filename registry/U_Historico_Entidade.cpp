/*
 * Shows a read-only list of logged changes, filtered by table and by a range of days. The
 * constructor writes the query into MainTable and gives its parameters today's date and the entry
 * for all tables, because the base opens the list when the screen shows. After that b_executaClick
 * checks the filter, copies it to the same parameters and reopens the query. It runs from the
 * search button and also when the final date loses focus. TabelasHistoricoEntidade feeds both the
 * query's IN list and the combo, so the two cannot drift apart.
 */
#include "registry/U_Historico_Entidade.h"

#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

// The list is built on the first call and the same object is returned afterwards, so callers may
// keep the reference. A table added here appears in the query and in the filter without another
// change.
const std::vector<std::string>& TabelasHistoricoEntidade() {
  static const std::vector<std::string> tabelas = {
      "TALVO_PEC.PECUARISTA",          "TALVO_PEC.ASSESSOR_PECUARIO",      "TALVO_FIN.REPRESENTANTE",
      "TALVO_COOP.COOPERADO",          "TALVO_VEN.TRANSPORTADORA",         "TALVO_VEN.ENTIDADE",
      "TALVO_RH.FUNCIONARIO",          "TALVO_FIN.CLIENTE",                "TALVO_MAT.FORNECEDOR",
      "TALVO_VEN.TRANSPORTADORA_SEGURO", "TALVO_FIN.INSTRUCAO_CLIENTE",    "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE",
      "TALVO_VEN.LINHA_CLIENTE",       "TALVO_FIN.CLIENTE_ETIQUETA",       "TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE",
      "TALVO_FIN.CLIENTE_TABELA_PRECO", "TALVO_VEN.CNAE_CLIENTE"};
  return tabelas;
}

TF_Historico_Entidade::TF_Historico_Entidade(ui::Component* owner) : TF_EntryGrid5(owner, "F_Historico_Entidade") {
  SetCaption("Histórico de alterações Efetuadas...");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(980, 500);
  MainTable.SetDatabase(&DataModule_Library->Database1);
  std::string lista;
  // Builds the quoted list for the IN clause: the first name gets no comma, the later ones do,
  // giving 'TALVO_PEC.PECUARISTA', 'TALVO_PEC.ASSESSOR_PECUARIO' and so on. The names are
  // constants of this program, not user input.
  for (const auto& t : TabelasHistoricoEntidade()) lista += (lista.empty() ? "'" : ", '") + t + "'";
  // TRUNC on both sides makes the range whole days with both ends included, so a change at 18:30
  // on the final day is listed. When the table parameter is <<TODAS>>, DECODE returns the column
  // itself and the condition holds for each table in the IN list. The client code is turned into
  // text, rather than the key into a number, so a key that is not numeric simply does not match.
  // ID_PARAMETRO_LOG orders changes that have the same time.
  MainTable.SQL().SetLines({
      "SELECT /*PRG# 8419*/ LOG.DATA_ALTERACAO, LOG.USUARIO, LOG.NOME_TABELA, LOG.CHAVE_TABELA,",
      "       LOG.NOME_CAMPO, LOG.VALOR_ANTERIOR, LOG.VALOR_ATUAL, E.CODIGO_ENTIDADE",
      "  FROM TALVO.PARAMETRO_LOG LOG, TALVO_FIN.CLIENTE C, TALVO_VEN.ENTIDADE E",
      " WHERE LOG.NOME_TABELA IN (" + lista + ")",
      "   AND TRUNC(LOG.DATA_ALTERACAO) BETWEEN TRUNC(:DATA_ALTERACAO_INICIAL) AND TRUNC(:DATA_ALTERACAO_FINAL)",
      "   AND NOME_TABELA  =   DECODE(:NOME_TABELA,'<<TODAS>>',NOME_TABELA,:NOME_TABELA)",
      "   AND LOG.CHAVE_TABELA = TO_CHAR(C.CODIGO_CLIENTE)",
      "   AND C.ID_ENTIDADE = E.ID_ENTIDADE",
      " ORDER BY LOG.DATA_ALTERACAO DESC, LOG.ID_PARAMETRO_LOG DESC",
  });

  // Read only: every command but "Sair" goes.
  for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Localiza, B_Pesquisa_Principal, B_Filtro, B_Print}) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  for (ui::ToolSeparator* t : {Template_Separator1, Template_Separator2, Template_Separator3}) t->SetVisible(false);
  for (ui::MenuItem* m : {Novo1, Altera1, Exclui1, Filtro1, Imprime1, N1, N2}) {
    m->Visible = false;
    m->Enabled = false;
  }

  pnlFiltro = new ui::Panel(this, "pnlFiltro", this);
  pnlFiltro->SetAlign(ui::Align::Top);
  pnlFiltro->SetHeight(54);
  lbTabela = new ui::Label(this, "lbTabela", pnlFiltro);
  lbTabela->SetCaption("Tabela");
  lbTabela->SetBounds(8, 5, 100, 16);
  cboTabela = new ui::ComboBox(this, "cboTabela", pnlFiltro);
  cboTabela->SetStyle(ui::ComboStyle::DropDownList);
  // The text <<TODAS>> must be spelled exactly as in the query's DECODE and in the starting
  // parameter, because the combo's text is passed on as it is. It stays at index 0, which is
  // selected below.
  std::vector<std::string> itens{"<<TODAS>>"};
  itens.insert(itens.end(), TabelasHistoricoEntidade().begin(), TabelasHistoricoEntidade().end());
  cboTabela->SetItems(itens);
  cboTabela->SetBounds(8, 23, 290, 22);
  lbAlteracaoInicial = new ui::Label(this, "lbAlteracaoInicial", pnlFiltro);
  lbAlteracaoInicial->SetCaption("Data Inicial");
  lbAlteracaoInicial->SetBounds(308, 5, 100, 16);
  dtAlteracaoInicial = new ui::DateEdit(this, "dtAlteracaoInicial", pnlFiltro);
  dtAlteracaoInicial->SetBounds(308, 23, 110, 22);
  lbAlteracaoFinal = new ui::Label(this, "lbAlteracaoFinal", pnlFiltro);
  lbAlteracaoFinal->SetCaption("Data Final");
  lbAlteracaoFinal->SetBounds(426, 5, 100, 16);
  dtAlteracaoFinal = new ui::DateEdit(this, "dtAlteracaoFinal", pnlFiltro);
  dtAlteracaoFinal->SetBounds(426, 23, 110, 22);
  b_executa = new ui::Button(this, "b_executa", pnlFiltro);
  b_executa->SetCaption("Pesquisar");
  b_executa->SetHint("Pesquisar");
  b_executa->SetBounds(546, 21, 96, 26);

  grdHistorico = new ui::DBGrid(this, "grdHistorico", this);
  grdHistorico->SetAlign(ui::Align::Client);
  grdHistorico->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"DATA_ALTERACAO", "Data", 130},   {"USUARIO", "Usuário", 90},
                 {"NOME_TABELA", "Tabela", 190},     {"CODIGO_ENTIDADE", "Código Entidade", 100},
                 {"NOME_CAMPO", "Campo", 120},       {"VALOR_ANTERIOR", "Valor Anterior", 160},
                 {"VALOR_ATUAL", "Valor Novo", 160}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdHistorico") + k.campo, grdHistorico, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grdHistorico->SetDataSource(&DS_MainTable);
  Grid = grdHistorico;

  // The whole part of a TDateTime is the day and the fraction is the time, so floor turns 45500.75
  // into 45500. The day comes from the server, not from the workstation's clock.
  const db::TDateTime hoje = std::floor(DataHoraServidor());
  dtAlteracaoInicial->SetDate(hoje);
  dtAlteracaoFinal->SetDate(hoje);
  cboTabela->SetItemIndex(0);
  // The base opens the list when the screen shows: it shows today's changes.
  MainTable.ParamByName("DATA_ALTERACAO_INICIAL").SetAsDateTime(hoje);
  // The parameters need values before the first show; the date boxes set above do not reach the
  // query until b_executaClick runs.
  MainTable.ParamByName("DATA_ALTERACAO_FINAL").SetAsDateTime(hoje);
  MainTable.ParamByName("NOME_TABELA").SetAsString("<<TODAS>>");

  // This replaces the base's show handler, so FormShow has to call the base version itself.
  OnShow = ui::Handler(this, &TF_Historico_Entidade::FormShow);
  b_executa->OnClick = ui::Handler(this, &TF_Historico_Entidade::b_executaClick);
  // Enter moves on; leaving the final date searches.
  for (ui::Control* c : std::initializer_list<ui::Control*>{cboTabela, dtAlteracaoInicial, dtAlteracaoFinal})
    c->OnKeyDown = [this, c](ui::Component*, int& key, int) {
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
      // Clearing the key marks Enter as handled, so it does nothing else in the control.
      key = 0;
      ui::Control* proximo = c == cboTabela ? static_cast<ui::Control*>(dtAlteracaoInicial)
                           : c == dtAlteracaoInicial ? static_cast<ui::Control*>(dtAlteracaoFinal)
                                                     : static_cast<ui::Control*>(b_executa);
      // From the final date the focus goes to the button, and leaving the date box already starts
      // the search, so no click is needed.
      proximo->SetFocus();
    };
  dtAlteracaoFinal->OnExit = ui::Handler(this, &TF_Historico_Entidade::b_executaClick);
}

void TF_Historico_Entidade::FormShow(ui::Component* sender) {
  // The base step comes first and opens the list; the focus is set afterwards so that it ends on
  // the initial date.
  TF_EntryGrid5::FormShow(sender);
  dtAlteracaoInicial->SetFocus();
}

void TF_Historico_Entidade::b_executaClick(ui::Component*) {
  // Both dates are required, as a null bound would make BETWEEN match no row. Leaving the final
  // date empty also brings up this message, since its exit runs this handler.
  if (dtAlteracaoInicial->IsEmpty() || dtAlteracaoFinal->IsEmpty()) {
    ui::MessageDlg("Informe uma data inicial e final.", ui::mtInformation, ui::mbOK);
    return;
  }
  const db::TDateTime inicial = dtAlteracaoInicial->Date(), final_ = dtAlteracaoFinal->Date();
  // Only the days are compared, so the same day in both boxes is accepted whatever time the values
  // carry.
  if (std::floor(final_) < std::floor(inicial)) {
    ui::MessageDlg("A data inicial não pode ser maior que a data final.", ui::mtInformation, ui::mbOK);
    return;
  }
  ui::WaitCursor espera;
  // The query is closed before its parameters change and opened again so that it runs with the new
  // values.
  MainTable.Close();
  MainTable.ParamByName("DATA_ALTERACAO_INICIAL").SetAsDateTime(inicial);
  MainTable.ParamByName("DATA_ALTERACAO_FINAL").SetAsDateTime(final_);
  MainTable.ParamByName("NOME_TABELA").SetAsString(cboTabela->Text());
  MainTable.Open();
}
