// The scope lists of the agent screen's "Preferências": the order categories and price tables the
// agent may use, added one by one through a lookup or all at once, and removed. "Adicionar Todas"
// takes only what the single lookups offer (active categories, tables not cancelled); rows are
// written at once into the session's transaction.
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Regiao.h"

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

// Conditions not yet linked to the agent (the agent bound as :AGENTE).
const char* const kCondicoesLivres =
    " FROM TALVO_VEN.CONDICAO_PAGAMENTO C WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES CR"
    " WHERE CR.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO AND CR.CODIGO_REPRESENTANTE = :AGENTE)";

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
    return t;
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
  // Conditions, with their instalments (one without any counts 1).
  Q_Condicao_Pagamento.SetCachedUpdates(true);
  Q_Condicao_Pagamento.SetUpdateObject(&Upd_Condicao_Pagamento);
  Q_Condicao_Pagamento.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " COUNT(*) QTD_PARCELAS, CR.ID_CONDICAO_PAGAMENTO_REPRES, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO,"
      " CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES CR"
      " JOIN TALVO_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = CR.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " LEFT JOIN TALVO_VEN.PARCELA_CONDICAO P ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE GROUP BY CR.ID_CONDICAO_PAGAMENTO_REPRES,"
      " C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO, CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE"
      " ORDER BY C.CODIGO_CONDICAO_PAGAMENTO");
  Upd_Condicao_Pagamento.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                           " FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES"
                                           " WHERE ID_CONDICAO_PAGAMENTO_REPRES = :OLD_ID_CONDICAO_PAGAMENTO_REPRES");
  pagina("Condicao", "Condições de Pagamento", DBGrid10, &DS_Condicao_Pagamento, b_AdicionaCondicao, b_ExcluiCondicao,
         b_TodasCondicoes);
  Coluna(this, DBGrid10, "CODIGO_CONDICAO_PAGAMENTO", "Código", 70);
  Coluna(this, DBGrid10, "DESCRICAO", "Descrição", 300);
  Coluna(this, DBGrid10, "QTD_PARCELAS", "Qtde. Parcelas", 90);
  b_AdicionaCondicao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaCondicaoClick);
  b_ExcluiCondicao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiCondicaoClick);
  b_TodasCondicoes->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasCondicoesClick);

  // Regions: the sectors of the agent's regions beside the regions of the sector shown.
  Q_Regiao_Venda.SetCachedUpdates(true);
  Q_Regiao_Venda.SetUpdateObject(&Upd_Regiao_Venda);
  Q_Regiao_Venda.SQL().SetText(std::string("SELECT ") + kPRG +
                               " V.* FROM TALVO_VEN.V_REGIAO_REPRESENTANTE V WHERE V.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                               " AND V.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA ORDER BY V.NOME_REGIAO");
  const std::string colunasRegiao = " (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE)";
  Upd_Regiao_Venda.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_VEN.V_REGIAO_REPRESENTANTE" +
                                     colunasRegiao +
                                     " VALUES (:SEQUENCIAL_REGIAO_REPRESENTANT, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE)");
  Upd_Regiao_Venda.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                     " TALVO_VEN.V_REGIAO_REPRESENTANTE SET SEQUENCIAL_REGIAO_REPRESENTANT ="
                                     " :SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,"
                                     " CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                                     " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT");
  Upd_Regiao_Venda.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                     " FROM TALVO_VEN.V_REGIAO_REPRESENTANTE"
                                     " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT");
  Q_Regiao_Venda.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_REGIAO_REPRESENTANT").SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_FIN.SQ_REGIAO_REPRESENTANTE"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  Q_Regiao_Venda.BeforePost = [this](db::DataSet& ds) {
    db::Connection& s = DataModule_Library->Database1.Session();
    const db::Value regiao = ds.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value();
    // A region of another sector, or none, would be stored but never listed under its sector.
    if (regiao.IsNull() ||
        s.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R"
                     " AND SEQUENCIAL_SETOR_VENDA = :S",
                     {{"R", regiao}, {"S", ds.FieldByName("SEQUENCIAL_SETOR_VENDA").Value()}})
                .AsInteger() == 0) {
      ui::MessageDlg("Região de venda não cadastrada no setor informado!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    if (s.QueryValue(std::string("SELECT ") + kPRG +
                         " COUNT(*) FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = :R"
                         " AND CODIGO_REPRESENTANTE = :C AND SEQUENCIAL_REGIAO_REPRESENTANT <> :I",
                     {{"R", regiao}, {"C", CodigoAgente()},
                      {"I", ds.FieldByName("SEQUENCIAL_REGIAO_REPRESENTANT").Value()}})
            .AsInteger() > 0) {
      ui::MessageDlg("Região de venda já cadastrada!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  };
  Q_Setor.AfterScroll = [this](db::DataSet& ds) {
    Q_Regiao_Venda.Close();
    Q_Regiao_Venda.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    Q_Regiao_Venda.ParamByName("SEQUENCIAL_SETOR_VENDA")
        .SetValue(ds.IsEmpty() ? db::Value(int64_t{-1}) : ds.FieldByName("SEQUENCIAL_SETOR_VENDA").Value());
    Q_Regiao_Venda.Open();
  };
  {
    ui::GridTableView* setores = nullptr;
    tsRegioes = pagina("Regiao", "Regiões de Venda", setores, &DS_Setor, b_AdicionaRegiao, b_ExcluiRegiao, b_TodasRegioes);
    DBGrid12 = setores;
    DBGrid12->SetAlign(ui::Align::Left);
    DBGrid12->SetWidth(280);
    Coluna(this, DBGrid12, "SEQUENCIAL_SETOR_VENDA", "Setor", 60);
    Coluna(this, DBGrid12, "NOME_SETOR", "Descrição", 200);
    DBGrid11 = new ui::GridTableView(this, "grdRegioes", tsRegioes);
    DBGrid11->SetAlign(ui::Align::Client);
    DBGrid11->SetReadOnly(true);
    DBGrid11->SetDataSource(&DS_Regiao_Venda);
    Coluna(this, DBGrid11, "SEQUENCIAL_REGIAO_VENDA", "Região", 60);
    Coluna(this, DBGrid11, "NOME_REGIAO", "Descrição", 250);
  }
  b_AdicionaRegiao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaRegiaoClick);
  b_ExcluiRegiao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiRegiaoClick);
  b_TodasRegioes->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasRegioesClick);
  b_AdicionaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaCategoriaClick);
  b_ExcluiCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiCategoriaClick);
  b_TodasCategorias->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasCategoriasClick);
  b_AdicionaTabela->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaTabelaClick);
  b_ExcluiTabela->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiTabelaClick);
  b_TodasTabelas->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasTabelasClick);
}

void TF_Entidade2_Representante::AbreEscopo() {
  for (db::Query* q : {&Q_Categoria_Pedido, &Q_Tabela_Preco, &Q_Condicao_Pagamento}) {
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

void TF_Entidade2_Representante::AbreRegioes() {
  Q_Setor.Close();
  Q_Setor.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  Q_Setor.Open();
  Q_Setor.First();
  if (Q_Setor.AfterScroll) Q_Setor.AfterScroll(Q_Setor);
}

void TF_Entidade2_Representante::AdicionaRegiaoClick(ui::Component*) {
  if (!b_AdicionaRegiao->Enabled()) return;
  Prepara();
  if (!Q_Regiao_Venda.Active()) AbreRegioes();
  F_Regiao->NovoRegistro(Q_Regiao_Venda);
  AbreRegioes();
}

void TF_Entidade2_Representante::ExcluiRegiaoClick(ui::Component*) {
  if (!b_ExcluiRegiao->Enabled() || !Q_Regiao_Venda.Active() || Q_Regiao_Venda.IsEmpty()) return;
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Regiao_Venda.Delete();
  Q_Regiao_Venda.ApplyUpdates();
  Q_Regiao_Venda.CommitUpdates();
  Excluiu_Regiao_Representante = true;
  AbreRegioes();
}

void TF_Entidade2_Representante::TodasRegioesClick(ui::Component*) {
  if (!b_TodasRegioes->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as regiões de venda?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, CODIGO_REPRESENTANTE,"
          " SEQUENCIAL_REGIAO_VENDA) SELECT TALVO_FIN.SQ_REGIAO_REPRESENTANTE.NEXTVAL, :AGENTE, RV.SEQUENCIAL_REGIAO_VENDA"
          " FROM TALVO_FIN.REGIAO_VENDA RV WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.REGIAO_REPRESENTANTE RR"
          " WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RR.CODIGO_REPRESENTANTE = :AGENTE)",
      {{"AGENTE", CodigoAgente()}});
  AbreRegioes();
}

void TF_Entidade2_Representante::AdicionaCondicaoClick(ui::Component*) {
  if (!b_AdicionaCondicao->Enabled()) return;
  Prepara();
  const db::Value v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                                    " C.CODIGO_CONDICAO_PAGAMENTO \"Código\", C.DESCRICAO \"Descrição\"" +
                                                    kCondicoesLivres,
                                                1, 2, 3, {{"AGENTE", CodigoAgente()}});
  if (v.IsNull()) return;
  db::Connection& s = DataModule_Library->Database1.Session();
  const db::Value sequencial = s.QueryValue(std::string("SELECT ") + kPRG +
                                                " SEQUENCIAL_CONDICAO_PAGAMENTO FROM TALVO_VEN.CONDICAO_PAGAMENTO"
                                                " WHERE CODIGO_CONDICAO_PAGAMENTO = :C",
                                            {{"C", db::Value(v.AsString())}});
  if (sequencial.IsNull()) return;
  s.ExecuteWith(std::string("INSERT ") + kPRG +
                    " INTO TALVO_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, CODIGO_REPRESENTANTE,"
                    " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (TALVO_VEN.SQ_CONDICAO_PAGAMENTO_REPRES.NEXTVAL, :AGENTE, :S)",
                {{"AGENTE", CodigoAgente()}, {"S", sequencial}});
  AbreEscopo();
}

void TF_Entidade2_Representante::ExcluiCondicaoClick(ui::Component*) {
  if (!b_ExcluiCondicao->Enabled() || Q_Condicao_Pagamento.IsEmpty()) return;
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Condicao_Pagamento.Delete();
  Q_Condicao_Pagamento.ApplyUpdates();
  Q_Condicao_Pagamento.CommitUpdates();
}

void TF_Entidade2_Representante::TodasCondicoesClick(ui::Component*) {
  if (!b_TodasCondicoes->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as condições de pagamento?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, CODIGO_REPRESENTANTE,"
                     " SEQUENCIAL_CONDICAO_PAGAMENTO) SELECT TALVO_VEN.SQ_CONDICAO_PAGAMENTO_REPRES.NEXTVAL, :AGENTE,"
                     " C.SEQUENCIAL_CONDICAO_PAGAMENTO" + kCondicoesLivres);
}
