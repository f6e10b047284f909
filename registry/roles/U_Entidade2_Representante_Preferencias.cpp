// The scope lists of the agent screen's "Preferências": the order categories and price tables the
// agent may use, added one by one through a lookup or all at once, and removed. "Adicionar Todas"
// takes only what the single lookups offer (active categories, tables not cancelled); rows are
// written at once into the session's transaction.
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"

namespace {

const char* const kPRG = "/* PRG #4379 */";

void Coluna(ui::Component* dono, ui::GridView* g, const char* campo, const char* titulo, int largura) {
  auto* c = new ui::GridColumn(dono, g->Name() + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
}

// The master rows not yet linked to the agent that a list offers (the agent bound as :AGENTE).
const char* const kCategoriasLivres =
    " FROM TALVO_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1"
    " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
    " AND CR.CODIGO_REPRESENTANTE = :AGENTE)";
const char* const kTabelasLivres =
    " FROM TALVO_VEN.TABELA_PRECO T WHERE NVL(T.CANCELADO, 0) <> 1 AND NOT EXISTS (SELECT 1"
    " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE TR WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
    " AND TR.CODIGO_REPRESENTANTE = :AGENTE)";

}  // namespace

void TF_Entidade2_Representante::CriaEscopo() {
  Q_Categoria_Pedido.SetCachedUpdates(true);
  Q_Categoria_Pedido.SetUpdateObject(&Upd_Categoria_Pedido);
  Q_Categoria_Pedido.SQL().SetText(std::string("SELECT ") + kPRG +
                                   " CR.ID_CATEGORIA_PEDIDO_REPRES, CR.CODIGO_REPRESENTANTE, CR.SEQUENCIAL_CATEGORIA_PEDIDO,"
                                   " CR.\"DEFAULT\", DECODE(CR.\"DEFAULT\", 1, 'Sim', '') DESCRICAO_DEFAULT, C.DESCRICAO"
                                   " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR JOIN TALVO_VEN.CATEGORIA_PEDIDO C"
                                   " ON C.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO"
                                   " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.DESCRICAO");
  Upd_Categoria_Pedido.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                         " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"
                                         " WHERE ID_CATEGORIA_PEDIDO_REPRES = :OLD_ID_CATEGORIA_PEDIDO_REPRES");
  Q_Tabela_Preco.SetCachedUpdates(true);
  Q_Tabela_Preco.SetUpdateObject(&Upd_Tabela_Preco);
  Q_Tabela_Preco.SQL().SetText(std::string("SELECT ") + kPRG +
                               " T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO, T.SEQUENCIAL_TABELA_PRECO,"
                               " TR.ID_TABELA_PRECO_REPRESENTANTE, TR.CODIGO_REPRESENTANTE"
                               " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE TR JOIN TALVO_VEN.TABELA_PRECO T"
                               " ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO"
                               " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY T.NUMERO_TABELA");
  Upd_Tabela_Preco.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                     " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE"
                                     " WHERE ID_TABELA_PRECO_REPRESENTANTE = :OLD_ID_TABELA_PRECO_REPRESENTANTE");

  PageControl2 = new ui::PageControl(this, "PageControl2", Preferencias);
  PageControl2->SetBounds(8, 240, 790, 290);
  auto pagina = [this](const char* nome, const char* titulo, ui::GridTableView*& grade, db::DataSource* ds,
                       ui::SpeedButton*& adiciona, ui::SpeedButton*& exclui, ui::SpeedButton*& todas) {
    auto* t = new ui::TabSheet(this, nome, PageControl2);
    t->SetCaption(titulo);
    auto* barra = new ui::Panel(this, std::string("pnl") + nome, t);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(130);
    auto botao = [&](const std::string& n, const char* texto, int y) {
      auto* b = new ui::SpeedButton(this, n, barra);
      b->SetCaption(texto);
      b->SetBounds(8, y, 114, 24);
      return b;
    };
    adiciona = botao(std::string("b_Adiciona") + nome, "Adiciona", 8);
    exclui = botao(std::string("b_Exclui") + nome, "Exclui", 36);
    todas = botao(std::string("b_Todas") + nome, "Adicionar Todas", 64);
    grade = new ui::GridTableView(this, std::string("grd") + nome, t);
    grade->SetAlign(ui::Align::Client);
    grade->SetReadOnly(true);
    grade->SetDataSource(ds);
  };
  pagina("Categoria", "Categoria Pedido", DBGrid6, &DS_Categoria_Pedido, b_AdicionaCategoria, b_ExcluiCategoria,
         b_TodasCategorias);
  Coluna(this, DBGrid6, "SEQUENCIAL_CATEGORIA_PEDIDO", "Código", 70);
  Coluna(this, DBGrid6, "DESCRICAO", "Nome", 300);
  Coluna(this, DBGrid6, "DESCRICAO_DEFAULT", "Padrão", 60);
  pagina("Tabela", "Tabelas de Preço", DBGrid9, &DS_Tabela_Preco, b_AdicionaTabela, b_ExcluiTabela, b_TodasTabelas);
  Coluna(this, DBGrid9, "NUMERO_TABELA", "Número", 70);
  Coluna(this, DBGrid9, "DESCRICAO", "Descrição", 300);
  Coluna(this, DBGrid9, "TIPO_PRECO", "Preço", 60);
  b_AdicionaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaCategoriaClick);
  b_ExcluiCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiCategoriaClick);
  b_TodasCategorias->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasCategoriasClick);
  b_AdicionaTabela->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaTabelaClick);
  b_ExcluiTabela->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiTabelaClick);
  b_TodasTabelas->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasTabelasClick);
}

void TF_Entidade2_Representante::AbreEscopo() {
  for (db::Query* q : {&Q_Categoria_Pedido, &Q_Tabela_Preco}) {
    q->Close();
    q->ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    q->Open();
  }
}

namespace {
// Inserts one link row of the list for every master row the statement selects; the agent saved first.
void Vincula(TF_Entidade2_Representante& r, const std::string& insert) {
  DataModule_Library->Database1.Session().ExecuteWith(insert, {{"AGENTE", r.CodigoAgente()}});
  r.AbreEscopo();
}
}  // namespace

void TF_Entidade2_Representante::AdicionaCategoriaClick(ui::Component*) {
  if (!b_AdicionaCategoria->Enabled()) return;
  Prepara();
  const db::Value v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                                    " CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\"" +
                                                    kCategoriasLivres,
                                                1, 2, 3, {{"AGENTE", CodigoAgente()}});
  if (v.IsNull()) return;
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRES, CODIGO_REPRESENTANTE,"
          " SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRES.NEXTVAL, :AGENTE, :C, 0)",
      {{"AGENTE", CodigoAgente()}, {"C", v}});
  AbreEscopo();
}

void TF_Entidade2_Representante::ExcluiCategoriaClick(ui::Component*) {
  if (!b_ExcluiCategoria->Enabled()) return;
  if (Q_Categoria_Pedido.IsEmpty()) {
    GetApplication()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Categoria_Pedido.Delete();
  Q_Categoria_Pedido.ApplyUpdates();
  Q_Categoria_Pedido.CommitUpdates();
}

void TF_Entidade2_Representante::TodasCategoriasClick(ui::Component*) {
  if (!b_TodasCategorias->Enabled()) return;
  if (ui::MessageDlg("Confirma a inclusão de todas as categorias?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Prepara();
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRES, CODIGO_REPRESENTANTE,"
                     " SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") SELECT TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRES.NEXTVAL,"
                     " :AGENTE, CP.SEQUENCIAL_CATEGORIA_PEDIDO, 0" + kCategoriasLivres);
}

void TF_Entidade2_Representante::AdicionaTabelaClick(ui::Component*) {
  if (!b_AdicionaTabela->Enabled()) return;
  Prepara();
  const db::Value v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                                    " T.DESCRICAO \"DESCRIÇÃO\", T.NUMERO_TABELA \"NÚMERO TABELA\","
                                                    " T.SEQUENCIAL_TABELA_PRECO \"SEQUENCIAL\"" + kTabelasLivres,
                                                3, 1, 3, {{"AGENTE", CodigoAgente()}});
  if (v.IsNull()) return;
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,"
          " CODIGO_REPRESENTANTE) VALUES (TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL, :T, :AGENTE)",
      {{"AGENTE", CodigoAgente()}, {"T", v}});
  AbreEscopo();
}

void TF_Entidade2_Representante::ExcluiTabelaClick(ui::Component*) {
  if (!b_ExcluiTabela->Enabled() || Q_Tabela_Preco.IsEmpty()) return;
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Tabela_Preco.Delete();
  Q_Tabela_Preco.ApplyUpdates();
  Q_Tabela_Preco.CommitUpdates();
}

void TF_Entidade2_Representante::TodasTabelasClick(ui::Component*) {
  if (!b_TodasTabelas->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as tabelas de preço?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,"
                     " CODIGO_REPRESENTANTE) SELECT TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL,"
                     " T.SEQUENCIAL_TABELA_PRECO, :AGENTE" + kTabelasLivres);
}
