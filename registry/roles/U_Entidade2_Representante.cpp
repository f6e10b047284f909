/*
 * Edits the agent role of the entity open in F_Entidade2_Detalhe, which must exist first. The
 * constructor builds statements, controls and detail forms and opens the agent row by the entity's
 * id; FormShow then loads the dependent data and sets what is enabled. GravaRepresentante copies
 * the entity's data into the row, posts it through the BeforePost checks and applies it together
 * with the role link. Refusals travel as ui::Abort exceptions, so code after a refused step does
 * not run. Leaving passes through VerificacoesFechamento, called by the save button or the close
 * query.
 */
#include "registry/roles/U_Entidade2_Representante.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <stdexcept>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/roles/U_CriterioPagamentoComissao.h"
#include "registry/roles/U_Entidade2_RepresentanteCateg.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Linha.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Suplente.h"

// Null while no such form exists: set as the last step of the constructor and cleared by the
// destructor.
TF_Entidade2_Representante* F_Entidade2_Representante = nullptr;

namespace {

// An SQL comment placed inside the statements; it does not change their result.
const char* const kPRG = "/* PRG #4379 */";

// The agent row's columns both statements write.
const char* const kColunas[] = {
    "TIPO_PESSOA", "CGC_CPF", "INSCRICAO_ESTADUAL_RG", "RAZAO_SOCIAL", "NOME_FANTASIA", "CEP", "ENDERECO", "NUMERO",
    "BAIRRO", "CIDADE", "UF", "CAIXA_POSTAL", "E_MAIL", "FONE", "FAX", "FONE_CELULAR", "CODIGO_REPRESENTANTE",
    "TIPO_AGENTE", "ID_TIPO_COMISSAO", "ID_TIPO_FECHAMENTO_COMISSAO", "BLOQUEIO_AUTOMATICO", "VERIFICA_LIMITE_CREDITO",
    "RECEBE_COMISSAO_EQUIPE", "ID_TIPO_COMISSAO_EQUIPE", "BASE_COMISSAO_SUPERVISOR", "DATA_ALTERACAO_TIPO_COMISSAO",
    "USUARIO_ALTERA_TIPO_COMISSAO", "VENDA_BALCAO", "VENDA_TELEFONE", "VENDA_VISITA", "VENDA_PADRAO",
    "DESCONTO_PROMOCIONAL", "PERCENTUAL_LIMITE_PEDIDO", "CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO", "SENHA_POCKET",
    "ABATIMENTO_AUTOMATICO_TIT", "ACESSAR_COBRANCA", "PARTICIPA_CAMPANHA_VENDA", "CODIGO_GERENTE", "COMISSAO",
    "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO", "CODIGO_FUNCIONARIO", "COMISSAO_AVISTA", "COMISSAO_OUTROS",
    "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL"};

std::string AparaTexto(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// NULL, "" and "   " all count as empty, but "0" does not. That is why the checks on the team
// commission type also compare it with 0.
bool Vazio(const db::Field& f) { return f.IsNull() || AparaTexto(f.AsString()).empty(); }

// Gives access to the entity's row in the detail form. Without that form it throws instead of
// following a null pointer, which also stops the constructor, since it reads the entity's id
// through here.
db::Query& Entidade() {
  if (!F_Entidade2_Detalhe) throw std::logic_error("TF_Entidade2_Representante: the entity detail is not open");
  return F_Entidade2_Detalhe->qryEntidade;
}

// Frees the held form when the scope ends, on a normal return as well as on an exception; a null
// pointer is skipped.
struct Libera {
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

}  // namespace

namespace registro {
// The search form is created on first use and kept in its global pointer for later searches. That
// first creation goes through F_Entidade2_Detalhe, so the entity detail has to be open. Callers
// treat a null result as nothing chosen and leave the row alone.
db::Value PesquisaAgente(const std::string& sql, int resultado, int campo, int operador) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(F_Entidade2_Detalhe->GetApplication());
  return F_PesquisaGlobal2->Open(sql, resultado, campo, operador, pgWordSearch);
}
// Same arrangement with the search form that also takes bound parameters, for statements that
// depend on a value.
db::Value PesquisaAgente5(const std::string& sql, int resultado, int campo, int operador, const db::Params& parametros) {
  if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::Form::Create<TF_PesquisaGlobal5>(F_Entidade2_Detalhe->GetApplication());
  return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch, "", parametros);
}
}  // namespace registro

// --- construction ---------------------------------------------------------------------------------

TF_Entidade2_Representante::TF_Entidade2_Representante(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Representante") {
  SetCaption("Agente");
  SetClientSize(820, 600);
  db::Database* base = &DataModule_Library->Database1;
  // The queries use the same database object whose session runs the direct statements, so checks
  // and saves take place in one transaction.
  for (db::Query* q : {&qryRepresentante, &Q_Tipo_Comissao, &Q_Tipo_Comissao_Variavel, &Q_PagamentoComissao,
                       &Q_Cliente_Representante, &Q_Bloqueio, &Q_Setor, &Q_AgenteVendedor, &Q_Suplente,
                       &Q_Categoria_Pedido, &Q_Tabela_Preco, &Q_Condicao_Pagamento, &Q_Regiao_Venda, &Q_Linha,
                       &Q_Especie_Pagamento, &Q_Cota, &Q_Numeracao_Pedidos})
    q->SetDatabase(base);

  // Three lists grow from kColunas, so a column added there reaches reading, inserting and
  // updating at once. For CEP they gain ", R.CEP", ", :CEP" and ", CEP = :CEP". The leading comma
  // is right because each list follows ID_ENTIDADE in its statement.
  std::string cols, vals, sets;
  for (const char* c : kColunas) {
    cols += std::string(", R.") + c;
    vals += std::string(", :") + c;
    sets += std::string(", ") + c + " = :" + c;
  }
  // The INSERT column list cannot carry the R. alias, so it is built separately; its order must
  // match that of the values, and both come from the same array.
  std::string colsInsert;
  for (const char* c : kColunas) colsInsert += std::string(", ") + c;
  // Post keeps the change in the cache, and the statements below run only at ApplyUpdates. This is
  // what lets GravaRepresentante wrap the agent row and the role link in one scope.
  qryRepresentante.SetCachedUpdates(true);
  qryRepresentante.SetUpdateObject(&usqlRepresentante);
  // Left joins keep the agent in the result when it has no commission type, account or cost object
  // yet. The joined descriptions, COMPOSICAO and NUMERO_CONTA are not in kColunas, so editing them
  // on screen does not write them; the codes beside them are what is stored.
  qryRepresentante.SQL().SetText(
      std::string("SELECT ") + kPRG + " R.ID_ENTIDADE" + cols +
      ", TC.DESCRICAO DESCRICAO_TIPO_COMISSAO, TCS.DESCRICAO DESCRICAO_TIPO_COMISSAO_EQUIPE, TCS.COMPOSICAO,"
      " TF.DESCRICAO DESC_TIPO_FECHAMENTO_COMISSAO, CC.CONTA NUMERO_CONTA, CC.DESCRICAO_CONTA DESCRICAO_CONTA,"
      " OC.DESCRICAO DESCRICAO_OBJ_CUSTO"
      " FROM TALVO_FIN.REPRESENTANTE R"
      " LEFT JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
      " LEFT JOIN TALVO_FIN.TIPO_COMISSAO TCS ON TCS.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO_EQUIPE"
      " LEFT JOIN TALVO_FIN.TIPO_FECHAMENTO_COMISSAO TF ON TF.ID_TIPO_FECHAMENTO_COMISSAO = R.ID_TIPO_FECHAMENTO_COMISSAO"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = R.CODIGO_CONTA_CONTABIL"
      " LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = R.CODIGO_OBJETO_CUSTO"
      " WHERE R.ID_ENTIDADE = :ID_ENTIDADE");
  usqlRepresentante.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_FIN.REPRESENTANTE (ID_ENTIDADE" +
                                      colsInsert + ") VALUES (:ID_ENTIDADE" + vals + ")");
  // The row is found by the id it was read with, because ID_ENTIDADE itself is among the columns
  // assigned.
  usqlRepresentante.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_FIN.REPRESENTANTE SET ID_ENTIDADE = :ID_ENTIDADE" +
                                      sets + " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
  usqlRepresentante.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                      " FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
  // Required flags are lifted because the joined columns may stay blank and the codes are filled
  // in late, by GravaRepresentante and BeforePost. What must be present is checked in BeforePost.
  qryRepresentante.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("PERCENTUAL_LIMITE_PEDIDO").DisplayFormat = "##0.00";
  };
  qryRepresentante.OnNewRecord = [this](db::DataSet& ds) { qryRepresentanteNewRecord(ds); };
  qryRepresentante.AfterInsert = [this](db::DataSet& ds) { qryRepresentanteAfterInsert(ds); };
  qryRepresentante.BeforePost = [this](db::DataSet& ds) { qryRepresentanteBeforePost(ds); };

  Q_Tipo_Comissao.SQL().SetText(std::string("SELECT ") + kPRG +
                                " * FROM TALVO_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO");
  Q_Tipo_Comissao.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"COMISSAO_FIXA", "COMISSAO_VARIAVEL", "FATURAMENTO", "LIQUIDACAO"})
      ds.FieldByName(c).DisplayFormat = "##0.00";
  };
  Q_Tipo_Comissao_Variavel.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " * FROM TALVO_FIN.TIPO_COMISSAO_VARIAVEL WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO ORDER BY FAIXA_INICIAL");
  // The ranges follow the type shown.
  Q_Tipo_Comissao.AfterScroll = [this](db::DataSet& ds) {
    Q_Tipo_Comissao_Variavel.Close();
    // Without a type the parameter is 0 rather than NULL, and the ranges are read again for that
    // id.
    Q_Tipo_Comissao_Variavel.ParamByName("ID_TIPO_COMISSAO")
        .SetValue(ds.IsEmpty() ? db::Value(0) : ds.FieldByName("ID_TIPO_COMISSAO").Value());
    Q_Tipo_Comissao_Variavel.Open();
  };

  Q_PagamentoComissao.SetCachedUpdates(true);
  Q_PagamentoComissao.SetUpdateObject(&Upd_PagamentoComissao);
  // PERCENTUAL_TOTAL is summed over the agent's rows of one company and repeated on each of them.
  // Rows of 60 and 40 for company 1 both carry 100, while a single row of 50 for company 2 carries
  // 50. VerificacoesFechamento and the total label read it from there.
  Q_PagamentoComissao.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " C.ID_CRITERIO_PAGAMENTO_COMISSAO, C.CODIGO_REPRESENTANTE, C.SEQUENCIAL_ESPECIE_TITULO, C.PERCENTUAL_PAGAMENTO,"
      " C.ID_ENTIDADE, C.CODIGO_EMPRESA, ET.CODIGO_ESPECIE, ET.DESCRICAO, E.CODIGO_ENTIDADE, E.NOME, EM.RAZAO_SOCIAL EMPRESA,"
      " SUM(C.PERCENTUAL_PAGAMENTO) OVER (PARTITION BY C.CODIGO_REPRESENTANTE, C.CODIGO_EMPRESA) PERCENTUAL_TOTAL"
      " FROM TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO C"
      " LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO"
      " LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
      " LEFT JOIN TALVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
      " WHERE C.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.CODIGO_EMPRESA, E.NOME");
  const char* const colsCriterio = "ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO,"
                                   " PERCENTUAL_PAGAMENTO, ID_ENTIDADE, CODIGO_EMPRESA";
  Upd_PagamentoComissao.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO (" +
                                          colsCriterio +
                                          ") VALUES (:ID_CRITERIO_PAGAMENTO_COMISSAO, :CODIGO_REPRESENTANTE,"
                                          " :SEQUENCIAL_ESPECIE_TITULO, :PERCENTUAL_PAGAMENTO, :ID_ENTIDADE, :CODIGO_EMPRESA)");
  // CODIGO_REPRESENTANTE is not assigned, so a changed criterion stays with its agent.
  Upd_PagamentoComissao.ModifySQL.SetText(
      std::string("UPDATE ") + kPRG +
      " TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO SET SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,"
      " PERCENTUAL_PAGAMENTO = :PERCENTUAL_PAGAMENTO, ID_ENTIDADE = :ID_ENTIDADE, CODIGO_EMPRESA = :CODIGO_EMPRESA"
      " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO");
  Upd_PagamentoComissao.DeleteSQL.SetText(
      std::string("DELETE ") + kPRG +
      " FROM TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO");
  Q_PagamentoComissao.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("PERCENTUAL_PAGAMENTO").DisplayFormat = ",0.00";
    ds.FieldByName("PERCENTUAL_TOTAL").DisplayFormat = ",0.00";
  };
  // The id comes from the sequence when the row is started, and the agent's code from the agent
  // row. That code has to exist by then, which is why CriterioClick saves a pending agent before
  // it opens the dialog.
  Q_PagamentoComissao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CRITERIO_PAGAMENTO_COMISSAO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO"));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  // The receiving entity must be a supplier.
  Q_PagamentoComissao.BeforePost = [](db::DataSet& ds) {
    // A count of 0 also covers a criterion with no entity at all. The abort stops the post, so the
    // row stays in editing.
    if (DataModule_Library->Database1.Session()
            .QueryValue("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E",
                        {{"E", ds.FieldByName("ID_ENTIDADE").Value()}})
            .AsInteger() == 0) {
      ui::MessageDlg("Entidade não cadastrada como Fornecedor!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  };
  // The label follows the current row and so shows the total of that row's company; it is blank
  // when the query is closed or empty. The label is created in CriaComissoes, so this query must
  // not be opened before that.
  DS_PagamentoComissao.OnDataChange = [this](db::DataSource&, db::Field*) {
    lblPercentualTotal->SetCaption(Q_PagamentoComissao.Active() && !Q_PagamentoComissao.IsEmpty()
                                       ? db::FormatFloat(",0.00", Q_PagamentoComissao.FieldByName("PERCENTUAL_TOTAL").AsFloat())
                                       : "");
  };

  // DISTINCT lists a sector once even when the agent has several regions in it.
  // VerificacoesFechamento only asks whether the result is empty.
  Q_Setor.SQL().SetText(std::string("SELECT DISTINCT ") + kPRG +
                        " S.NOME NOME_SETOR, S.SEQUENCIAL_SETOR_VENDA FROM TALVO_FIN.REGIAO_REPRESENTANTE RR"
                        " JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                        " JOIN TALVO_FIN.SETOR_VENDA S ON S.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA"
                        " WHERE RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                        " ORDER BY S.NOME");

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  tsComissoes = aba("tsComissoes", "Comissões");
  TbsCliente = aba("TbsCliente", "Clientes");
  TbsHistoricoBloqueio = aba("TbsHistoricoBloqueio", "Histórico Bloqueio");
  Preferencias = aba("Preferencias", "Preferências");
  TabSheet3 = aba("TabSheet3", "Equipe Vendas");
  TabSheet4 = aba("TabSheet4", "Suplente");
  // The methods that create the controls come after the tabs, since they use the tab pointers as
  // parents.
  CriaComissoes();
  CriaPreferencias();
  CriaClientes();
  CriaEquipe();
  CriaEscopo();
  PreparaClientes();
  PreparaEquipe();

  B_Novo->SetVisible(false);
  B_Novo->SetWidth(0);
  // Replaces any inherited action of the hidden button, so a click fired from elsewhere starts no
  // new record.
  B_Novo->OnClick = [](ui::Component*) {};
  // The handler already present is copied before being replaced and then runs first; without the
  // copy, its work on showing would be lost.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Representante::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Representante::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Entidade2_Representante::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Entidade2_Representante::B_SairClick);
  PageControl1->OnChange = ui::Handler(this, &TF_Entidade2_Representante::PageControl1Change);
  // Both events are needed: a change of state may come without a change of data, and the reverse.
  // In either case the button is enabled only while the row is being edited or inserted.
  dsRepresentante.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  dsRepresentante.OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->SetEnabled(Editando()); };

  PageControl1->SetActivePage(tsComissoes);
  // The row is opened here, before the detail forms are created and well before FormShow, which
  // reads it through CodigoAgente. An entity without the role gives an empty result.
  qryRepresentante.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  qryRepresentante.Open();
  // The detail forms are made once, owned by this form, and reused through these pointers.
  F_Suplente = ui::Form::Create<TF_Entidade2_Representante_Detalhe_Suplente>(this);
  F_Regiao = ui::Form::Create<TF_Entidade2_Representante_Detalhe_Regiao>(this);
  F_Linha = ui::Form::Create<TF_Entidade2_Representante_Detalhe_Linha>(this);
  F_Especie = ui::Form::Create<TF_Entidade2_Representante_Detalhe_Especie_Cobranca>(this);
  F_Categoria = ui::Form::Create<TF_Entidade2_RepresentanteCateg>(this);
  // Published last, so other code finds the form only when it is complete, and an exception
  // earlier in the constructor leaves no pointer to a half-built form.
  F_Entidade2_Representante = this;
}

TF_Entidade2_Representante::~TF_Entidade2_Representante() {
  // Compares first, so destroying an older form does not clear the pointer of a newer one.
  if (F_Entidade2_Representante == this) F_Entidade2_Representante = nullptr;
}

// --- screen parts ---------------------------------------------------------------------------------

namespace {

// Creates an edit box bound to a column. A read-only one is also taken out of the tab order, so
// the keyboard passes from one input to the next without stopping at descriptions.
ui::DBEdit* Campo(ui::Component* dono, QWidget* pai, db::DataSource* ds, const char* nome, const char* campo, int x, int y,
                  int w, bool somenteLeitura = false) {
  auto* e = new ui::DBEdit(dono, nome, pai);
  e->SetBounds(x, y, w, 21);
  e->SetField(ui::BindField(ds, campo));
  if (somenteLeitura) {
    e->SetReadOnly(true);
    e->SetTabStop(false);
  }
  return e;
}

ui::Label* Rotulo(ui::Component* dono, QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 120) {
  return new ui::Label(dono, nome, pai, texto, {x, y, w, 14});
}

// The default width of 22 makes a lookup button 21 high, level with the edit boxes; another width,
// such as 104, gives a height of 24.
ui::SpeedButton* Botao(ui::Component* dono, QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 22) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, w == 22 ? 21 : 24);
  return b;
}

ui::DBCheckBox* Caixa(ui::Component* dono, QWidget* pai, db::DataSource* ds, const char* nome, const char* texto,
                      const char* campo, int x, int y, int w) {
  auto* c = new ui::DBCheckBox(dono, nome, pai);
  c->SetCaption(texto);
  c->SetBounds(x, y, w, 18);
  c->SetField(ui::BindField(ds, campo));
  return c;
}

// The component's name joins the grid's name and the column, for example "DBGrid14NOME", so two
// grids on the form can show the same column without a clash of names.
void Coluna(ui::Component* dono, ui::GridView* g, const char* campo, const char* titulo, int largura) {
  auto* c = new ui::GridColumn(dono, g->Name() + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
}

}  // namespace

// Builds the commission tab. The descriptions beside the codes are read-only because the exit
// handlers fill them in. The handlers are connected at the end, when the controls they use exist.
void TF_Entidade2_Representante::CriaComissoes() {
  QWidget* p = tsComissoes;
  db::DataSource* ds = &dsRepresentante;
  Rotulo(this, p, "lbTipoComissao", "Tipo Comissão", 8, 8);
  DBEdit1 = Campo(this, p, ds, "DBEdit1", "ID_TIPO_COMISSAO", 8, 24, 60);
  SpeedButton3 = Botao(this, p, "SpeedButton3", "...", 70, 24);
  dbeDescricaoTipoComissao = Campo(this, p, ds, "dbeDescricaoTipoComissao", "DESCRICAO_TIPO_COMISSAO", 96, 24, 280, true);
  Rotulo(this, p, "lbTipoFechamento", "Tipo Fechamento Comissão", 390, 8, 200);
  DBEdit5 = Campo(this, p, ds, "DBEdit5", "ID_TIPO_FECHAMENTO_COMISSAO", 390, 24, 60);
  SpeedButton4 = Botao(this, p, "SpeedButton4", "...", 452, 24);
  dbeDescricaoFechamento = Campo(this, p, ds, "dbeDescricaoFechamento", "DESC_TIPO_FECHAMENTO_COMISSAO", 478, 24, 320, true);

  auto* gbComposicao = new ui::GroupBox(this, "gbComposicao", p);
  gbComposicao->SetCaption("Composição");
  gbComposicao->SetBounds(8, 52, 190, 56);
  Rotulo(this, gbComposicao, "lbFixa", "Fixa", 8, 18, 40);
  // This box and the payment box next to it show the commission type's own row, not the agent's.
  // They change when AbreTipoComissao reads another type.
  dbeComissaoFixa = Campo(this, gbComposicao, &DS_Tipo_Comissao, "dbeComissaoFixa", "COMISSAO_FIXA", 8, 30, 80, true);
  Rotulo(this, gbComposicao, "lbVariavel", "Variável", 96, 18, 60);
  dbeComissaoVariavel =
      Campo(this, gbComposicao, &DS_Tipo_Comissao, "dbeComissaoVariavel", "COMISSAO_VARIAVEL", 96, 30, 80, true);
  auto* gbForma = new ui::GroupBox(this, "gbFormaPagamento", p);
  gbForma->SetCaption("Forma de Pagamento");
  gbForma->SetBounds(206, 52, 190, 56);
  Rotulo(this, gbForma, "lbFaturamento", "Faturamento", 8, 18, 80);
  dbeFaturamento = Campo(this, gbForma, &DS_Tipo_Comissao, "dbeFaturamento", "FATURAMENTO", 8, 30, 80, true);
  Rotulo(this, gbForma, "lbLiquidacao", "Liquidação", 96, 18, 80);
  dbeLiquidacao = Campo(this, gbForma, &DS_Tipo_Comissao, "dbeLiquidacao", "LIQUIDACAO", 96, 30, 80, true);
  auto* gbLog = new ui::GroupBox(this, "gbLogTipoComissao", p);
  gbLog->SetCaption("Log Tipo Comissão");
  gbLog->SetBounds(404, 52, 394, 56);
  Rotulo(this, gbLog, "lbDataAlteracao", "Data Alteração", 8, 18, 120);
  dbeDataAlteracaoTipo = Campo(this, gbLog, ds, "dbeDataAlteracaoTipo", "DATA_ALTERACAO_TIPO_COMISSAO", 8, 30, 140, true);
  Rotulo(this, gbLog, "lbUsuarioAlteracao", "Usuário Alteração", 156, 18, 140);
  dbeUsuarioAlteracaoTipo =
      Campo(this, gbLog, ds, "dbeUsuarioAlteracaoTipo", "USUARIO_ALTERA_TIPO_COMISSAO", 156, 30, 220, true);

  dbrgTipoAgente = new ui::DBRadioGroup(this, "dbrgTipoAgente", p);
  dbrgTipoAgente->SetCaption("Tipo do Agente");
  dbrgTipoAgente->SetItems({"Gerente", "Supervisor", "Vendedor", "Representante", "Filial", "Suplente", "Promotor",
                            "Demonstrador", "Operador de Telemarketing", "Atendente"});
  // The codes match the captions by position, so the sixth caption, "Suplente", stores "P" and the
  // fifth, "Filial", stores "D". Both lists must be changed together. Other code tests "G" and "S"
  // for the team commission.
  dbrgTipoAgente->Values = {"G", "S", "V", "R", "D", "P", "T", "M", "O", "A"};
  dbrgTipoAgente->SetColumns(5);
  dbrgTipoAgente->SetBounds(8, 114, 790, 76);
  dbrgTipoAgente->SetField(ui::BindField(ds, "TIPO_AGENTE"));
  cbBloqueioAutomatico = Caixa(this, p, ds, "cbBloqueioAutomatico", "Bloqueio automático para os Clientes",
                               "BLOQUEIO_AUTOMATICO", 8, 196, 280);
  cbVerificaLimite = Caixa(this, p, ds, "cbVerificaLimite", "Verifica Limite de Crédito", "VERIFICA_LIMITE_CREDITO", 300,
                           196, 240);

  gbComissaoEquipe = new ui::GroupBox(this, "gbComissaoEquipe", p);
  gbComissaoEquipe->SetCaption("Comissão por Equipe");
  gbComissaoEquipe->SetBounds(8, 218, 790, 84);
  adrRecebe_comissao_equipe = Caixa(this, gbComissaoEquipe, ds, "adrRecebe_comissao_equipe", "Recebe Comissão por Equipe",
                                    "RECEBE_COMISSAO_EQUIPE", 8, 22, 220);
  Rotulo(this, gbComissaoEquipe, "lbTipoComissaoEquipe", "Tipo Comissão", 8, 42, 90);
  DBEdit7 = Campo(this, gbComissaoEquipe, ds, "DBEdit7", "ID_TIPO_COMISSAO_EQUIPE", 98, 40, 60);
  btnTipoComissaoEquipe = Botao(this, gbComissaoEquipe, "btnTipoComissaoEquipe", "...", 160, 40);
  dbeDescricaoTipoEquipe =
      Campo(this, gbComissaoEquipe, ds, "dbeDescricaoTipoEquipe", "DESCRICAO_TIPO_COMISSAO_EQUIPE", 186, 40, 250, true);
  Pn_BaseCalculo = new ui::Panel(this, "Pn_BaseCalculo", gbComissaoEquipe);
  Pn_BaseCalculo->SetBounds(444, 16, 336, 62);
  rgBaseCalculo = new ui::DBRadioGroup(this, "rgBaseCalculo", Pn_BaseCalculo);
  rgBaseCalculo->SetCaption("Base para o Cálculo");
  rgBaseCalculo->SetItems({"Valor Comissão Equipe", "Valor Liquidação Equipe"});
  rgBaseCalculo->Values = {"C", "L"};
  rgBaseCalculo->SetColumns(2);
  rgBaseCalculo->SetBounds(0, 0, 336, 60);
  rgBaseCalculo->SetField(ui::BindField(ds, "BASE_COMISSAO_SUPERVISOR"));
  PnlBaseCalculo = new ui::Panel(this, "PnlBaseCalculo", gbComissaoEquipe);
  PnlBaseCalculo->SetBounds(444, 16, 336, 62);
  PnlBaseCalculo->SetVisible(false);
  PnlBaseCalculo->lower();  // behind the base's choice, so it never takes its clicks

  pcComissao = new ui::PageControl(this, "pcComissao", p);
  pcComissao->SetBounds(8, 308, 790, 224);
  tsComissaoVariavel = new ui::TabSheet(this, "tsComissaoVariavel", pcComissao);
  tsComissaoVariavel->SetCaption("Critério para Comissão Variável");
  tsCriterioPagamento = new ui::TabSheet(this, "tsCriterioPagamento", pcComissao);
  tsCriterioPagamento->SetCaption("Critério para Pagamento Comissão");
  grdComissaoVariavel = new ui::GridTableView(this, "grdComissaoVariavel", tsComissaoVariavel);
  grdComissaoVariavel->SetAlign(ui::Align::Client);
  grdComissaoVariavel->SetReadOnly(true);
  grdComissaoVariavel->SetDataSource(&DS_Tipo_Comissao_Variavel);
  Coluna(this, grdComissaoVariavel, "TIPO", "Tipo", 100);
  Coluna(this, grdComissaoVariavel, "DESCRICAO", "Descrição", 260);
  Coluna(this, grdComissaoVariavel, "FAIXA_INICIAL", "De %", 80);
  Coluna(this, grdComissaoVariavel, "FAIXA_FINAL", "Até %", 80);
  Coluna(this, grdComissaoVariavel, "PREMIO", "Prêmio %", 80);
  auto* barra = new ui::Panel(this, "pnlCriterio", tsCriterioPagamento);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(120);
  b_AdicionaCriterio = Botao(this, barra, "b_AdicionaCriterio", "Adiciona", 8, 8, 104);
  b_ModificaCriterio = Botao(this, barra, "b_ModificaCriterio", "Modifica", 8, 36, 104);
  b_ExcluiCriterio = Botao(this, barra, "b_ExcluiCriterio", "Exclui", 8, 64, 104);
  Rotulo(this, barra, "lbPercentualTotal", "Percentual Total", 8, 100, 104);
  lblPercentualTotal = Rotulo(this, barra, "lblPercentualTotal", "", 8, 118, 104);
  DBGrid14 = new ui::GridTableView(this, "DBGrid14", tsCriterioPagamento);
  DBGrid14->SetAlign(ui::Align::Client);
  // Criteria are changed through CriterioClick and its dialog, not in the cells.
  DBGrid14->SetReadOnly(true);
  DBGrid14->SetDataSource(&DS_PagamentoComissao);
  Coluna(this, DBGrid14, "CODIGO_EMPRESA", "Empresa", 70);
  Coluna(this, DBGrid14, "CODIGO_ESPECIE", "Código Espécie", 100);
  Coluna(this, DBGrid14, "PERCENTUAL_PAGAMENTO", "% Pagamento", 90);
  Coluna(this, DBGrid14, "CODIGO_ENTIDADE", "Código Entidade", 100);
  Coluna(this, DBGrid14, "NOME", "Razão Social", 260);

  SpeedButton3->OnClick = ui::Handler(this, &TF_Entidade2_Representante::SpeedButton3Click);
  DBEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Representante::DBEdit1Exit);
  SpeedButton4->OnClick = ui::Handler(this, &TF_Entidade2_Representante::SpeedButton4Click);
  DBEdit5->OnExit = ui::Handler(this, &TF_Entidade2_Representante::DBEdit5Exit);
  btnTipoComissaoEquipe->OnClick = ui::Handler(this, &TF_Entidade2_Representante::btnTipoComissaoEquipeClick);
  DBEdit7->OnExit = ui::Handler(this, &TF_Entidade2_Representante::DBEdit7Exit);
  // Unmarking the box passes 0, which also clears the team commission type, so that BeforePost
  // does not find a type without the mark.
  adrRecebe_comissao_equipe->OnClick = [this](ui::Component*) {
    HabilitaComissaoEquipe(adrRecebe_comissao_equipe->Checked() ? 1 : 0);
  };
  dbrgTipoAgente->OnClick = [this](ui::Component*) { dbrgTipoAgenteChange(); };
  for (ui::SpeedButton* b : {b_AdicionaCriterio, b_ModificaCriterio, b_ExcluiCriterio})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Representante::CriterioClick);
  // A double click does what the modify button does and respects its state, so a screen opened for
  // reading only stays that way.
  DBGrid14->OnDblClick = [this](ui::Component*) {
    if (b_ModificaCriterio->Enabled()) CriterioClick(b_ModificaCriterio);
  };
  // F3 in a code field opens the search of the button beside it, unless the button is disabled.
  // The capture b = b copies the pointer, so the handler still has it after the loop variable is
  // gone.
  for (auto [e, b] : {std::pair{DBEdit1, SpeedButton3}, std::pair{DBEdit5, SpeedButton4},
                      std::pair{DBEdit7, btnTipoComissaoEquipe}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
}

// Builds the preferences tab. Its controls are bound to the agent row except rgTipoAgente, whose
// choice lives in another table and is written by its own click handler.
void TF_Entidade2_Representante::CriaPreferencias() {
  QWidget* p = Preferencias;
  db::DataSource* ds = &dsRepresentante;
  auto* gbAtendimento = new ui::GroupBox(this, "gbAtendimento", p);
  gbAtendimento->SetCaption("Atendimento");
  gbAtendimento->SetBounds(8, 8, 200, 110);
  Rotulo(this, gbAtendimento, "lbPermitido", "Permitido", 8, 18, 80);
  Rotulo(this, gbAtendimento, "lbPadrao", "Padrão", 130, 18, 60);
  cbVendaBalcao = Caixa(this, gbAtendimento, ds, "cbVendaBalcao", "Balcão", "VENDA_BALCAO", 8, 36, 110);
  cbVendaTelefone = Caixa(this, gbAtendimento, ds, "cbVendaTelefone", "Telefone", "VENDA_TELEFONE", 8, 58, 110);
  cbVendaVisita = Caixa(this, gbAtendimento, ds, "cbVendaVisita", "Visita", "VENDA_VISITA", 8, 80, 110);
  rgVendaPadrao = new ui::DBRadioGroup(this, "rgVendaPadrao", gbAtendimento);
  // The captions are blank because the three choices stand beside the check boxes for counter,
  // telephone and visit; the order of BA, TE and VI has to follow those rows.
  rgVendaPadrao->SetItems({"", "", ""});
  rgVendaPadrao->Values = {"BA", "TE", "VI"};
  rgVendaPadrao->SetBounds(130, 30, 50, 74);
  rgVendaPadrao->SetField(ui::BindField(ds, "VENDA_PADRAO"));
  auto* gbDescontos = new ui::GroupBox(this, "gbDescontos", p);
  gbDescontos->SetCaption("Descontos no Pedido");
  gbDescontos->SetBounds(216, 8, 160, 50);
  cbDescontoPromocional = Caixa(this, gbDescontos, ds, "cbDescontoPromocional", "Promocional", "DESCONTO_PROMOCIONAL", 8, 22, 140);
  // A plain group, not bound to the row, and not to be confused with dbrgTipoAgente: index 0 is
  // "Atacado" and 1 is "Varejo". FormShow loads it and rgTipoAgenteClick stores it.
  rgTipoAgente = new ui::RadioGroup(this, "rgTipoAgente", p);
  rgTipoAgente->SetCaption("Tipo de Agente");
  rgTipoAgente->SetItems({"Atacado", "Varejo"});
  rgTipoAgente->SetColumns(2);
  rgTipoAgente->SetBounds(216, 64, 160, 54);
  auto* gbPocket = new ui::GroupBox(this, "gbPocket", p);
  gbPocket->SetCaption("Pocket");
  gbPocket->SetBounds(384, 8, 200, 50);
  Rotulo(this, gbPocket, "lbSenhaPocket", "Senha Pocket", 8, 24, 80);
  dbeSenhaPocket = Campo(this, gbPocket, ds, "dbeSenhaPocket", "SENHA_POCKET", 90, 20, 100);
  dbeSenhaPocket->SetPasswordChar(u'*');
  auto* gbFinanceiro = new ui::GroupBox(this, "gbFinanceiro", p);
  gbFinanceiro->SetCaption("Financeiro");
  gbFinanceiro->SetBounds(384, 64, 200, 54);
  cbAbatimento = Caixa(this, gbFinanceiro, ds, "cbAbatimento", "Abatimento Automático", "ABATIMENTO_AUTOMATICO_TIT", 8, 24, 180);
  rgCobranca = new ui::DBRadioGroup(this, "rgCobranca", p);
  rgCobranca->SetCaption("Cobrança");
  rgCobranca->SetItems({"Permitir", "Não permitir"});
  rgCobranca->Values = {"1", "0"};
  rgCobranca->SetBounds(592, 8, 206, 72);
  rgCobranca->SetField(ui::BindField(ds, "ACESSAR_COBRANCA"));
  cbCampanha = Caixa(this, p, ds, "cbCampanha", "Participa Campanha Venda", "PARTICIPA_CAMPANHA_VENDA", 592, 92, 206);

  gbContabilidade = new ui::GroupBox(this, "gbContabilidade", p);
  gbContabilidade->SetCaption("Contabilidade");
  gbContabilidade->SetBounds(8, 124, 325, 50);
  Rotulo(this, gbContabilidade, "lbConta", "Conta Contábil", 8, 24, 90);
  DBEdit19 = Campo(this, gbContabilidade, ds, "DBEdit19", "NUMERO_CONTA", 96, 20, 80);
  sbConta = Botao(this, gbContabilidade, "sbConta", "...", 178, 20);
  // The width of 363 suits the box when it is 575 wide; FormShow adjusts both according to the
  // user's right.
  dbeDescricaoConta = Campo(this, gbContabilidade, ds, "dbeDescricaoConta", "DESCRICAO_CONTA", 204, 20, 363, true);
  gbAcrescimo = new ui::GroupBox(this, "gbAcrescimo", p);
  gbAcrescimo->SetCaption("Acréscimo Máx. Pedido");
  gbAcrescimo->SetBounds(341, 124, 200, 50);
  Rotulo(this, gbAcrescimo, "lbPercMaxItem", "% Máx. Item", 8, 24, 80);
  dbePercentualLimite = Campo(this, gbAcrescimo, ds, "dbePercentualLimite", "PERCENTUAL_LIMITE_PEDIDO", 90, 20, 80);
  auto* gbObjCusto = new ui::GroupBox(this, "gbObjetoCusto", p);
  gbObjCusto->SetCaption("Objeto de Custo");
  gbObjCusto->SetBounds(8, 180, 575, 50);
  Rotulo(this, gbObjCusto, "lbObj", "Obj.", 8, 24, 30);
  dbObjCusto = Campo(this, gbObjCusto, ds, "dbObjCusto", "CODIGO_OBJETO_CUSTO", 40, 20, 80);
  sbObjCusto = Botao(this, gbObjCusto, "sbObjCusto", "...", 122, 20);
  dbeDescricaoObjCusto = Campo(this, gbObjCusto, ds, "dbeDescricaoObjCusto", "DESCRICAO_OBJ_CUSTO", 148, 20, 416, true);

  rgTipoAgente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::rgTipoAgenteClick);
  sbConta->OnClick = ui::Handler(this, &TF_Entidade2_Representante::sbContaClick);
  DBEdit19->OnExit = ui::Handler(this, &TF_Entidade2_Representante::DBEdit19Exit);
  sbObjCusto->OnClick = ui::Handler(this, &TF_Entidade2_Representante::sbObjCustoClick);
  dbObjCusto->OnExit = ui::Handler(this, &TF_Entidade2_Representante::dbObjCustoExit);
  for (auto [e, b] : {std::pair{DBEdit19, sbConta}, std::pair{dbObjCusto, sbObjCusto}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
}

// --- the agent row ----------------------------------------------------------------------------------

bool TF_Entidade2_Representante::Editando() const {
  // Insert counts as editing, so a new agent not yet posted is treated like a changed one by the
  // save button, the exit handlers and the close query.
  return qryRepresentante.State() == db::DataSetState::Edit || qryRepresentante.State() == db::DataSetState::Insert;
}

// Key for the dependent queries. It gives 0 instead of NULL when the query is closed, when there
// is no row and none is being inserted, or when the row has no code yet, so callers can bind the
// result without testing it.
db::Value TF_Entidade2_Representante::CodigoAgente() const {
  if (!qryRepresentante.Active() || (qryRepresentante.IsEmpty() && !Editando())) return db::Value(0);
  const db::Value v = const_cast<db::Query&>(qryRepresentante).FieldByName("CODIGO_REPRESENTANTE").Value();
  return v.IsNull() ? db::Value(0) : v;
}

// Throws through Entidade() when the entity detail is closed.
bool TF_Entidade2_Representante::EntidadeAtiva() const { return Entidade().FieldByName("ATIVA").AsInteger() != 0; }

// Starting values for a new row. TIPO_AGENTE is also set in the AfterInsert handler, to the same
// "R", and the two handlers share no other field, so it does not matter which runs first.
void TF_Entidade2_Representante::qryRepresentanteNewRecord(db::DataSet& ds) {
  ds.FieldByName("TIPO_AGENTE").SetAsString("R");
  for (const char* c : {"COMISSAO_AVISTA", "COMISSAO", "COMISSAO_OUTROS", "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"})
    ds.FieldByName(c).SetAsInteger(0);
}

// The remaining starting values: permissions off, automatic blocking and credit limit check on,
// and a surcharge limit of 20. TIPO_PESSOA is provisional, as GravaRepresentante replaces it with
// the entity's own value.
void TF_Entidade2_Representante::qryRepresentanteAfterInsert(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  f("TIPO_PESSOA").SetAsString("F");
  f("TIPO_AGENTE").SetAsString("R");
  for (const char* c : {"VENDA_BALCAO", "VENDA_TELEFONE", "VENDA_VISITA", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO",
                        "DESCONTO_ESPECIAL", "RECEBE_COMISSAO_EQUIPE", "ABATIMENTO_AUTOMATICO_TIT", "ACESSAR_COBRANCA",
                        "PARTICIPA_CAMPANHA_VENDA"})
    f(c).SetAsInteger(0);
  f("VENDA_PADRAO").SetAsString("BA");
  f("BLOQUEIO_AUTOMATICO").SetAsInteger(1);
  f("VERIFICA_LIMITE_CREDITO").SetAsInteger(1);
  f("PERCENTUAL_LIMITE_PEDIDO").SetAsInteger(20);
  f("BASE_COMISSAO_SUPERVISOR").SetAsString("C");
}

// Last check before the row enters the cache. Each refusal shows a message and aborts, so Post
// fails and GravaRepresentante passes the exception on. Some steps also correct the row, so their
// order matters: the team fields of other agent types are cleared before the rule that would
// object to them.
void TF_Entidade2_Representante::qryRepresentanteBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = DataModule_Library->Database1.Session();
  // 1-2: the team commission of a manager or supervisor
  const std::string tipo = f("TIPO_AGENTE").AsString();
  if (tipo == "G" || tipo == "S") {
    if (f("RECEBE_COMISSAO_EQUIPE").AsInteger() == 1) {
      if (Vazio(f("ID_TIPO_COMISSAO_EQUIPE"))) {
        ui::MessageDlg("É necessário informar o Tipo de Comissão referente a Comissão por Equipe!", ui::mtWarning, ui::mbOK);
        ui::Abort();
      }
      // COMPOSICAO belongs to the team type, not to the agent. It comes from the join on opening
      // and from DBEdit7Exit after a new type is entered, so this test depends on that handler
      // having run.
      if (f("COMPOSICAO").AsString() != "S") {
        ui::MessageDlg("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! Informe outro Tipo "
                       "Comissão que seja do Tipo Método Apuração Padrão.",
                       ui::mtWarning, ui::mbOK);
        ui::Abort();
      }
    }
  } else {
    // Agents of other types cannot keep a team commission; it is removed silently rather than
    // refused.
    f("RECEBE_COMISSAO_EQUIPE").SetAsInteger(0);
    f("ID_TIPO_COMISSAO_EQUIPE").Clear();
  }
  // In practice this concerns managers and supervisors, since the branch above has just emptied
  // the type for the others. A supervisor with type 5 and the box unmarked is refused here.
  if (!Vazio(f("ID_TIPO_COMISSAO_EQUIPE")) && f("RECEBE_COMISSAO_EQUIPE").AsInteger() != 1) {
    ui::MessageDlg("É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" for informado!",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // 3: the manager is a supervisor or manager
  if (!Vazio(f("CODIGO_GERENTE")) &&
      s.QueryValue(std::string("SELECT ") + kPRG +
                       " COUNT(*) FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :p_codigo_gerente"
                       " AND TIPO_AGENTE IN ('S','G')",
                   {{"p_codigo_gerente", f("CODIGO_GERENTE").Value()}})
              .AsInteger() == 0) {
    // Reached when the count is 0, so a code that belongs to no agent is refused with the same
    // message as one of the wrong type.
    ui::MessageDlg("ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\"", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // 4: the ledger account, active and of the last level
  if (Vazio(f("NUMERO_CONTA"))) {
    // The user edits the account's number while the table stores its code, so a blank number has
    // to clear the code as well.
    f("CODIGO_CONTA_CONTABIL").Clear();
  } else {
    const registro::ContaPapel conta = registro::LeContaPapel(s, f("NUMERO_CONTA").AsString());
    // Ends in an abort, so the tests below need no else and the code is assigned only when all
    // three have passed. The parameter foca says whether the account field should be brought
    // forward.
    auto recusa = [this](const char* texto, bool foca) {
      ui::MessageDlg(texto, ui::mtError, ui::mbOK);
      if (foca && DBEdit19->CanFocus()) {
        PageControl1->SetActivePage(Preferencias);
        DBEdit19->SetFocus();
      }
      ui::Abort();
    };
    if (!conta.achou) recusa("Conta Contábil não cadastrada!", true);
    if (!conta.ativa) recusa("Conta Contábil informada está desativada!", true);
    if (conta.possuiFilhos) recusa("A conta contábil não é do último nível !", false);
    f("CODIGO_CONTA_CONTABIL").SetValue(conta.codigo);
  }
  // 5: the commission type's stamp, only when the type differs from the one shown
  const db::Value tipoComissao = f("ID_TIPO_COMISSAO").Value();
  // A change is a value on one side only, or two values whose text differs. NULL against "5" and
  // "3" against "5" are changes; NULL against NULL and "3" against "3" are not. The null test
  // comes first so that NULL is not compared as text.
  const bool mudou = tipoComissao.IsNull() != tipoComissaoAnterior.IsNull() ||
                     (!tipoComissao.IsNull() && tipoComissao.AsString() != tipoComissaoAnterior.AsString());
  if (mudou) {
    // Uses the server's time, so the stamp does not depend on this computer's clock.
    f("DATA_ALTERACAO_TIPO_COMISSAO").SetAsDateTime(DataHoraServidor());
    f("USUARIO_ALTERA_TIPO_COMISSAO").SetAsString(UsuarioAtual());
  }
}

// Saves the agent row and the entity's role link. It returns true or throws; a refusal in
// BeforePost arrives as an exception, not as false. It posts even when nothing was being edited,
// because the entity's data is copied in again each time.
bool TF_Entidade2_Representante::GravaRepresentante() {
  db::Query& e = Entidade();
  db::Connection& s = DataModule_Library->Database1.Session();
  // 1: the entity's code, unless another agent holds it
  const bool livre = s.QueryValue(std::string("SELECT ") + kPRG +
                                      " COUNT(*) FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :p_codigo_entidade",
                                  {{"p_codigo_entidade", e.FieldByName("CODIGO_ENTIDADE").Value()}})
                         .AsInteger() == 0;
  registro::TEntidade entidade;
  F_Entidade2_Detalhe->PegaDadosEntidade(entidade);
  if (!Editando()) qryRepresentante.Edit();
  // An agent saved earlier under this code is itself counted, so its code is left as it is. A new
  // agent takes the entity's code, say 120, if no agent has 120; otherwise the field is left
  // untouched.
  if (livre) R("CODIGO_REPRESENTANTE").SetValue(e.FieldByName("CODIGO_ENTIDADE").Value());
  // Blank texts are stored as NULL, not as empty strings.
  auto texto = [](const std::string& v) { return v.empty() ? db::Value() : db::Value(v); };
  // From here on the row repeats the entity's identity, address and contacts, so whatever the
  // agent row held in these columns is overwritten at each save.
  R("ID_ENTIDADE").SetValue(db::Value(static_cast<int64_t>(entidade.ID)));
  R("TIPO_PESSOA").SetValue(texto(entidade.TipoPessoa));
  R("CGC_CPF").SetValue(texto(entidade.CGC));
  R("INSCRICAO_ESTADUAL_RG").SetValue(texto(entidade.IE));
  R("RAZAO_SOCIAL").SetValue(texto(entidade.Nome));
  R("NOME_FANTASIA").SetValue(texto(entidade.Fantasia));
  R("CEP").SetValue(texto(entidade.CEP));
  R("ENDERECO").SetValue(texto(entidade.Endereco));
  R("NUMERO").SetValue(texto(entidade.Numero));
  R("BAIRRO").SetValue(texto(entidade.Bairro));
  R("CIDADE").SetValue(texto(entidade.Cidade));
  R("UF").SetValue(texto(entidade.UF));
  R("CAIXA_POSTAL").SetValue(texto(entidade.CaixaPostal));
  R("E_MAIL").SetValue(texto(entidade.EMail));
  R("FONE").SetValue(texto(entidade.Fone));
  R("FAX").SetValue(texto(entidade.FAX));
  R("FONE_CELULAR").SetValue(texto(entidade.Celular));
  // The agent row and its role row go together, inside the entity detail's transaction.
  try {
    db::Connection::StatementScope tudo(s);
    // Post runs the BeforePost checks, so a refusal happens before anything is sent to the
    // database.
    qryRepresentante.Post();
    qryRepresentante.ApplyUpdates();
    // The role's number comes from the setup parameters. The link is written after the agent row
    // and before the scope is released, so an error here also ends the save.
    registro::VinculaPapelEntidade(s, e.FieldByName("ID_ENTIDADE").Value(),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("REPRESENTANTE").Value());
    tudo.Release();
  } catch (...) {
    // Post may already have left the edit state when a later step fails. Editing is resumed so the
    // user's data can be corrected and saved again, and the exception goes on so that no caller
    // continues as if it were saved.
    if (!Editando()) qryRepresentante.Edit();
    throw;
  }
  // Clears the cache only after both writes succeeded; earlier, a failure would leave nothing to
  // apply again.
  qryRepresentante.CommitUpdates();
  return true;
}

// Leaves the row saved and open for editing. Pending changes go through all the checks of
// GravaRepresentante, so this can throw, and what follows in the caller then does not run.
void TF_Entidade2_Representante::Prepara() {
  if (Editando()) GravaRepresentante();
  qryRepresentante.Edit();
}

// --- show, save, close ---------------------------------------------------------------------------------

void TF_Entidade2_Representante::FormShow(ui::Component*) {
  db::Connection& s = DataModule_Library->Database1.Session();
  // The dependent data is read on showing, not in the constructor, so it follows the agent as it
  // is at that moment. The enabling further down needs it: the numbering button, for one, looks at
  // whether its query is empty.
  AbreClientes();
  AbreEquipe();
  AbreEscopo();
  AbreTipoComissao();
  AbreRegioes();
  const std::string ramo = RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual()));
  // The company's line of business decides two tabs: "AGRI" shows the sales team and "OUTR" the
  // quotas. For any other value both are hidden, and quotas are read only where they can be seen.
  TabSheet3->SetTabVisible(ramo == "AGRI");
  tsCotas->SetTabVisible(ramo == "OUTR");
  if (ramo == "OUTR") AbreCotas();
  PageControl2->SetActivePage(PageControl2->Page(0));
  // The grouping as stored, "Atacado" without a row; showing writes nothing.
  const db::Value agrupamento = s.QueryValue(
      std::string("SELECT ") + kPRG +
          " MAX(TIPO_AGRUPAMENTO) FROM TALVO_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
      {{"CODIGO_REPRESENTANTE", CodigoAgente()}});
  {
    // Setting the index could fire rgTipoAgenteClick, which saves the agent and commits. The
    // handler is taken off for the assignment and put back afterwards.
    auto guarda = rgTipoAgente->OnClick;
    rgTipoAgente->OnClick = nullptr;
    rgTipoAgente->SetItemIndex(agrupamento.IsNull() ? 0 : static_cast<int>(agrupamento.AsInteger()));
    rgTipoAgente->OnClick = guarda;
  }
  Excluiu_Regiao_Representante = false;
  // The surcharge limit only for users with the right.
  const bool veLimite =
      s.QueryValue("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO F WHERE F.USERNAME = USER AND F.VISUALIZA_PERC_LIMITE_PEDIDO = 1")
          .AsInteger() > 0;
  // Without the right the surcharge box disappears and the account box takes over its space. The
  // description gets what remains after 212: 325 gives 113 and 575 gives 363.
  gbContabilidade->SetWidth(veLimite ? 325 : 575);
  dbeDescricaoConta->SetWidth(gbContabilidade->width() - 212);
  gbAcrescimo->SetVisible(veLimite);
  dbdtCODIGO_GERENTEExit(dbdtCODIGO_GERENTE);
  pcComissao->SetActivePage(tsComissaoVariavel);
  AbreCriterios();
  // Reference for the rest of the visit: BeforePost compares the type with it to decide on the
  // stamp, and DBEdit1Exit goes back to it when an unknown type is typed.
  tipoComissaoAnterior = qryRepresentante.IsEmpty() ? db::Value() : R("ID_TIPO_COMISSAO").Value();
  // The client grid's document column by the entity's legal form.
  const int forma = F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex();
  const bool brasil = F_Entidade2_Detalhe->Q_ConfigTalvo.FieldByName("CODIGO_PAIS_EMPRESA").AsInteger() == 55;
  // Legal form 0 gives CNPJ, 1 gives CPF and others the general title. When the flag below is
  // false, the name configured for the first two forms replaces theirs, unless it is blank.
  std::string titulo = forma == 0 ? "CNPJ" : forma == 1 ? "CPF" : "NºDocumento";
  if ((forma == 0 || forma == 1) && !brasil) {
    const std::string exterior =
        F_Entidade2_Detalhe->Q_ConfigTalvo
            .FieldByName(forma == 0 ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA")
            .AsString();
    if (!exterior.empty()) titulo = exterior;
  }
  colDocumento->SetCaption(titulo);
  // Comes before the finer settings, because it switches the whole screen at once and would undo
  // them.
  HabilitaTela();
  if (!SomenteLeitura && EntidadeAtiva()) {
    B_Grava->SetEnabled(false);
    b_AdicionaNumeracao->SetEnabled(Q_Numeracao_Pedidos.IsEmpty());
  }
  HabilitaComissaoEquipe(qryRepresentante.IsEmpty() ? 0 : static_cast<int>(R("RECEBE_COMISSAO_EQUIPE").AsInteger()));
  // The argument true marks this as loading: the group's visibility is set without testing whether
  // the type may be changed, as the user has not changed anything.
  dbrgTipoAgenteChange(true);
}

// Active entity: every input enabled; inactive or read-only opening: all off but "&Sair".
void TF_Entidade2_Representante::HabilitaTela() {
  // Opening for reading only and an inactive entity have the same effect. The exit button is
  // switched on again afterwards, or the user could not leave with it.
  const bool ativa = !SomenteLeitura && EntidadeAtiva();
  HabilitaControles(this, ativa);
  if (!ativa) B_Sair->SetEnabled(true);
  // These boxes show values looked up from other tables, so they stay read-only whichever way the
  // screen was switched.
  for (ui::DBEdit* e : {dbeDescricaoTipoComissao, dbeDescricaoFechamento, dbeDataAlteracaoTipo, dbeUsuarioAlteracaoTipo,
                        dbeComissaoFixa, dbeComissaoVariavel, dbeFaturamento, dbeLiquidacao, dbeDescricaoTipoEquipe,
                        dbeDescricaoConta, dbeDescricaoObjCusto})
    e->SetReadOnly(true);
}

// HabilitaTela switches all inputs on, including those of the team commission, so their state is
// worked out again from the agent's mark.
void TF_Entidade2_Representante::PageControl1Change(ui::Component*) {
  HabilitaTela();
  if (!SomenteLeitura && EntidadeAtiva())
    HabilitaComissaoEquipe(qryRepresentante.IsEmpty() ? 0 : static_cast<int>(R("RECEBE_COMISSAO_EQUIPE").AsInteger()));
  BotoesClientes(false);
}

void TF_Entidade2_Representante::B_GravaClick(ui::Component*) {
  // The menu entry uses this handler too, so the button's state is tested here to keep the menu
  // from saving when there is nothing to save.
  if (!B_Grava->Enabled()) return;
  // Must precede the save, since BeforePost reads fields that exit handlers fill in, such as
  // COMPOSICAO.
  ExecutaOnExit(*this, true);
  if (!GravaRepresentante()) return;
  // The row is already saved at this point. A failed check keeps the form open for the missing
  // data to be completed, and the result becomes mrOk only once the checks pass.
  if (!VerificacoesFechamento(true)) return;
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_Representante::B_SairClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
  Close();
}

// Decides whether the form may close. Yes saves first, No drops the changes, and Cancel keeps the
// form open. The first two still go through VerificacoesFechamento, so discarding an edit does not
// skip the criteria total.
void TF_Entidade2_Representante::FormCloseQuery(ui::Component*, bool& canClose) {
  // Closing after the save button checked already.
  if (GetModalResult() == ui::mrOk && !Editando()) return;
  // The sales rules are checked while there was something to save, also after a "Yes" saved it.
  const bool regras = Editando();
  if (regras) {
    const int r =
        GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDYES) {
      try {
        // A refusal in BeforePost has already shown its message, so here it only keeps the form
        // open. Other errors are not caught and go on to the caller.
        GravaRepresentante();
      } catch (const ui::EAbort&) {
        canClose = false;
        return;
      }
    } else if (r == ui::IDNO) {
      // Cancel leaves the edit state, and CancelUpdates then drops what is in the cache. A new
      // agent disappears altogether, which the checks below recognise by the empty query.
      qryRepresentante.Cancel();
      qryRepresentante.CancelUpdates();
    } else {
      canClose = false;
      return;
    }
  }
  canClose = VerificacoesFechamento(regras);
}

// Returns false, after a message, when the form must stay open. The criteria are read again first,
// so the totals reflect what is stored. An agent without criteria passes, because the loop has no
// rows. The parameter adds the company's sales rules.
bool TF_Entidade2_Representante::VerificacoesFechamento(bool regrasDeVenda) {
  // 1: the criteria of each company add up to 100
  AbreCriterios();
  for (Q_PagamentoComissao.First(); !Q_PagamentoComissao.Eof(); Q_PagamentoComissao.Next()) {
    const double total = Q_PagamentoComissao.FieldByName("PERCENTUAL_TOTAL").AsFloat();
    // The small margin accepts totals that miss 100 only by floating-point rounding, while 99.99
    // is still refused. Each row carries its company's total, so the first row of a wrong company
    // ends the check.
    if (total > 100.0 + 1e-9 || total < 100.0 - 1e-9) {
      ui::MessageDlg(total > 100.0 ? "O Percentual Pagamento não pode ser maior que 100%"
                                   : "O Percentual Pagamento não pode ser menor que 100%",
                     ui::mtInformation, ui::mbOK);
      return false;
    }
  }
  // 2: the sales parameters' rules, for an agent that exists (a new role discarded leaves freely)
  if (!regrasDeVenda || (qryRepresentante.IsEmpty() && !Editando())) return true;
  db::Connection& s = DataModule_Library->Database1.Session();
  auto q = s.Prepare(std::string("SELECT ") + kPRG +
                     " NVL(REGIAO_VENDA_AGENTE, 0), NVL(AGRUPAMENTO_AGENTE, 0) FROM TALVO_VEN.PARAMETROS"
                     " WHERE CODIGO_EMPRESA = :EMPRESA");
  q.Bind("EMPRESA", db::Value(EmpresaAtual()));
  // A company without a parameter row imposes neither rule; a NULL parameter counts as 0, which is
  // also off.
  if (!q.Step()) return true;
  const bool regiao = q.Column(0).AsInteger() == 1, agrupamento = q.Column(1).AsInteger() == 1;
  // The rule is passed over once Excluiu_Regiao_Representante is set; FormShow resets it at each
  // showing.
  if (regiao && !Excluiu_Regiao_Representante) {
    Q_Setor.Close();
    Q_Setor.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    Q_Setor.Open();
    if (Q_Setor.IsEmpty()) {
      GetApplication()->MessageBox("É necessário o Agente possuir um Setor/Região de Venda!!!", "Mensagem", ui::MB_OK);
      return false;
    }
  }
  if (agrupamento && s.QueryValue(std::string("SELECT ") + kPRG +
                                      " COUNT(*) FROM TALVO_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = :C",
                                  {{"C", CodigoAgente()}})
                             .AsInteger() == 0) {
    GetApplication()->MessageBox("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!", "Mensagem", ui::MB_OK);
    return false;
  }
  return true;
}

// --- preferences ---------------------------------------------------------------------------------------

void TF_Entidade2_Representante::rgTipoAgenteClick(ui::Component*) {
  // Read before Prepara, so the user's choice is kept whatever the save does to the screen.
  const int indice = rgTipoAgente->ItemIndex();
  Prepara();
  // With nothing selected the index is -1, and nothing is written to the grouping table.
  if (indice != 0 && indice != 1) return;
  // The grouping is stored under the agent's code, so an agent without one is saved first to
  // receive it, then put back into editing.
  if (Vazio(R("CODIGO_REPRESENTANTE"))) {
    GravaRepresentante();
    qryRepresentante.Edit();
  }
  // Update, else insert; then the session's transaction is committed, as the sales side reads it at once.
  db::Database& b = DataModule_Library->Database1;
  db::Connection& s = b.Session();
  const db::Params p = {{"CODIGO_REPRESENTANTE", R("CODIGO_REPRESENTANTE").Value()}, {"TIPO_AGRUPAMENTO", db::Value(indice)}};
  // The update reports how many rows it touched; 0 means that the agent has no grouping yet, and
  // the row is then inserted with a number from the sequence.
  if (s.ExecuteWith(std::string("UPDATE ") + kPRG +
                        " TALVO_VEN.AGRUPAMENTO_AGENTE SET TIPO_AGRUPAMENTO = :TIPO_AGRUPAMENTO"
                        " WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
                    p) == 0)
    s.ExecuteWith(std::string("INSERT ") + kPRG +
                      " INTO TALVO_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO)"
                      " VALUES (TALVO_VEN.SQ_AGRUPAMENTO_AGENTE.NEXTVAL, :CODIGO_REPRESENTANTE, :TIPO_AGRUPAMENTO)",
                  p);
  // The commit covers the whole transaction, so the agent row that Prepara may have saved becomes
  // permanent together with the grouping. Cancelling the form later does not take either back.
  if (b.InTransaction()) b.Commit();
}

void TF_Entidade2_Representante::sbContaClick(ui::Component*) {
  if (DBEdit19->CanFocus()) DBEdit19->SetFocus();
  // Offers active accounts without children, the same conditions that BeforePost imposes, so an
  // account picked here is not refused for those reasons.
  const db::Value v = registro::PesquisaAgente(
      std::string("SELECT DISTINCT ") + kPRG +
          " CONTA \"Conta\", CLASSIFICACAO \"Classificação\", DESCRICAO_CONTA \"Descrição\" FROM TALVO_FIS.CONTA_CONTABIL"
          " WHERE TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0 AND ATIVA = 1 ORDER BY CLASSIFICACAO",
      1, 3);
  if (v.IsNull()) return;
  if (!Editando()) qryRepresentante.Edit();
  R("NUMERO_CONTA").SetValue(v);
  // Setting the field from code does not leave the edit box, so its exit handler is called to fill
  // in the description.
  DBEdit19Exit(DBEdit19);
}

void TF_Entidade2_Representante::DBEdit19Exit(ui::Component*) {
  if (!Editando()) return;
  // The number is trimmed and only active accounts are looked up. This only fills the description;
  // refusing a wrong account is left to BeforePost.
  R("DESCRICAO_CONTA").SetValue(Vazio(R("NUMERO_CONTA")) ? db::Value()
                                                         : BuscaCampo("talvo_fis.conta_contabil", "descricao_conta", "conta",
                                                                      AparaTexto(R("NUMERO_CONTA").AsString()), "ativa = 1"));
}

void TF_Entidade2_Representante::sbObjCustoClick(ui::Component*) {
  if (dbObjCusto->CanFocus()) dbObjCusto->SetFocus();
  const db::Value v = registro::PesquisaAgente(std::string("SELECT ") + kPRG +
                                                   " CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\""
                                                   " FROM TALVO_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO",
                                               1, 2);
  if (v.IsNull()) return;
  if (!Editando()) qryRepresentante.Edit();
  R("CODIGO_OBJETO_CUSTO").SetValue(v);
  // Called directly for the same reason as in the account search: the description has to follow a
  // code set from code.
  dbObjCustoExit(dbObjCusto);
}

void TF_Entidade2_Representante::dbObjCustoExit(ui::Component*) {
  // The handler also runs when the user merely passes through the field, and outside editing the
  // row must not be written to.
  if (!Editando()) return;
  R("DESCRICAO_OBJ_CUSTO")
      .SetValue(Vazio(R("CODIGO_OBJETO_CUSTO")) ? db::Value()
                                                : BuscaCampo("talvo_ger.objeto_custo", "descricao", "codigo_objeto_custo",
                                                             R("CODIGO_OBJETO_CUSTO").AsString()));
}

// --- commission ----------------------------------------------------------------------------------------

void TF_Entidade2_Representante::AbreTipoComissao() {
  // Reads the agent's commission type again, with 0 as the id when there is no agent row. It is
  // called on showing and after a valid type is entered.
  Q_Tipo_Comissao.Close();
  Q_Tipo_Comissao.ParamByName("ID_TIPO_COMISSAO")
      .SetValue(qryRepresentante.IsEmpty() && !Editando() ? db::Value(0) : R("ID_TIPO_COMISSAO").Value());
  Q_Tipo_Comissao.Open();
  // For an empty result the scroll handler is called by hand, so the ranges of the previous type
  // do not stay in the grid.
  if (Q_Tipo_Comissao.IsEmpty() && Q_Tipo_Comissao.AfterScroll) Q_Tipo_Comissao.AfterScroll(Q_Tipo_Comissao);
}

// Closed and opened again so that the new agent code takes effect and the totals per company are
// computed afresh.
void TF_Entidade2_Representante::AbreCriterios() {
  Q_PagamentoComissao.Close();
  Q_PagamentoComissao.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  Q_PagamentoComissao.Open();
}

void TF_Entidade2_Representante::SpeedButton3Click(ui::Component*) {
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  const db::Value v = registro::PesquisaAgente(std::string("SELECT ") + kPRG +
                                                   " ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\""
                                                   " FROM TALVO_FIN.TIPO_COMISSAO",
                                               1, 2);
  if (v.IsNull()) return;
  if (!Editando()) qryRepresentante.Edit();
  R("ID_TIPO_COMISSAO").SetValue(v);
  // The chosen type passes through the same check as a typed one, which also brings in its
  // description and ranges.
  DBEdit1Exit(DBEdit1);
}

// An unknown type is refused when the field is left and the type shown comes back: it would
// otherwise reach the database.
void TF_Entidade2_Representante::DBEdit1Exit(ui::Component*) {
  // A blank type is accepted here; BeforePost does not demand one either.
  if (!Editando() || Vazio(R("ID_TIPO_COMISSAO"))) return;
  auto q = DataModule_Library->Database1.Session().Prepare(
      std::string("SELECT ") + kPRG + " DESCRICAO FROM TALVO_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :Codigo");
  q.Bind("Codigo", R("ID_TIPO_COMISSAO").Value());
  if (!q.Step()) {
    ui::MessageDlg("Tipo de Comissão não Cadastrado !", ui::mtError, ui::mbOK);
    // Goes back to the type read on showing, not to the last one typed. With 3 on showing, then a
    // valid 5, then an unknown 99, the field returns to 3 along with its description.
    R("ID_TIPO_COMISSAO").SetValue(tipoComissaoAnterior);
    R("DESCRICAO_TIPO_COMISSAO").SetValue(tipoComissaoAnterior.IsNull()
                                              ? db::Value()
                                              : BuscaCampo("TALVO_FIN.TIPO_COMISSAO", "DESCRICAO", "ID_TIPO_COMISSAO",
                                                           tipoComissaoAnterior.AsString()));
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    ui::Abort();
  }
  R("DESCRICAO_TIPO_COMISSAO").SetValue(q.Column(0));
  // Brings the fixed, variable and payment boxes and the ranges into line with the new type.
  AbreTipoComissao();
}

void TF_Entidade2_Representante::SpeedButton4Click(ui::Component*) {
  if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
  const db::Value v = registro::PesquisaAgente(std::string("SELECT ") + kPRG +
                                                   " ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\""
                                                   " FROM TALVO_FIN.TIPO_FECHAMENTO_COMISSAO",
                                               1, 2);
  if (v.IsNull()) return;
  if (!Editando()) qryRepresentante.Edit();
  R("ID_TIPO_FECHAMENTO_COMISSAO").SetValue(v);
  DBEdit5Exit(DBEdit5);
}

// Fills in the description of the closing type. Unlike the commission type, the code is not
// refused here when it is unknown.
void TF_Entidade2_Representante::DBEdit5Exit(ui::Component*) {
  if (!Editando() || Vazio(R("ID_TIPO_FECHAMENTO_COMISSAO"))) return;
  R("DESC_TIPO_FECHAMENTO_COMISSAO")
      .SetValue(BuscaCampo("Talvo_Fin.tipo_fechamento_comissao", "Descricao", "ID_TIPO_FECHAMENTO_COMISSAO",
                           R("ID_TIPO_FECHAMENTO_COMISSAO").AsString()));
}

void TF_Entidade2_Representante::btnTipoComissaoEquipeClick(ui::Component*) {
  if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
  // Lists types of any method, with the method as a column. BeforePost accepts only COMPOSICAO
  // 'S', shown here as "Padrão", so another choice is possible in the list but stops the save.
  const db::Value v = registro::PesquisaAgente(
      std::string("SELECT ") + kPRG +
          " ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\","
          " DECODE(COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'Margem') \"Método Apuração\""
          " FROM TALVO_FIN.TIPO_COMISSAO",
      1, 2);
  if (v.IsNull()) return;
  if (!Editando()) qryRepresentante.Edit();
  R("ID_TIPO_COMISSAO_EQUIPE").SetValue(v);
  DBEdit7Exit(DBEdit7);
}

void TF_Entidade2_Representante::DBEdit7Exit(ui::Component*) {
  if (!Editando()) return;
  if (Vazio(R("ID_TIPO_COMISSAO_EQUIPE"))) {
    // A removed code takes its description with it, so the screen does not name a type that is no
    // longer set.
    R("DESCRICAO_TIPO_COMISSAO_EQUIPE").Clear();
    return;
  }
  auto q = DataModule_Library->Database1.Session().Prepare(
      std::string("SELECT ") + kPRG + " DESCRICAO, COMPOSICAO FROM TALVO_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :Codigo");
  q.Bind("Codigo", R("ID_TIPO_COMISSAO_EQUIPE").Value());
  if (!q.Step()) {
    ui::MessageDlg("Tipo de Comissão não Cadastrado !", ui::mtError, ui::mbOK);
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
    ui::Abort();
  }
  R("DESCRICAO_TIPO_COMISSAO_EQUIPE").SetValue(q.Column(0));
  // Kept in the row for BeforePost, which decides by it whether the type may serve for a team;
  // without this line it would judge by the method of the type read on opening.
  R("COMPOSICAO").SetValue(q.Column(1));
}

// Switches the team commission inputs. They are on only if the flag is 1, the form is not
// read-only and the entity is active, so the mark alone does not open them.
void TF_Entidade2_Representante::HabilitaComissaoEquipe(int flag) {
  const bool liga = flag == 1 && !SomenteLeitura && EntidadeAtiva();
  DBEdit7->SetEnabled(liga);
  DBEdit7->SetColor(liga ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
  btnTipoComissaoEquipe->SetEnabled(liga);
  Pn_BaseCalculo->SetEnabled(liga);
  // Runs only while editing, so showing an agent without the mark changes nothing in the row. A
  // type of 0 is treated as not set and left alone.
  if (flag == 0 && Editando() && !Vazio(R("ID_TIPO_COMISSAO_EQUIPE")) && R("ID_TIPO_COMISSAO_EQUIPE").AsFloat() != 0) {
    R("ID_TIPO_COMISSAO_EQUIPE").Clear();
    R("DESCRICAO_TIPO_COMISSAO_EQUIPE").Clear();
  }
}

void TF_Entidade2_Representante::dbrgTipoAgenteChange(bool aoCarregar) {
  // With no row yet, the type counts as "R", the same value a new record receives.
  const std::string tipo = qryRepresentante.IsEmpty() && !Editando() ? "R" : R("TIPO_AGENTE").AsString();
  if (tipo == "G" || tipo == "S") {
    gbComissaoEquipe->SetVisible(true);
    PnlBaseCalculo->SetVisible(LeConfiguracao("UTILIZA_COMISSAO_VARIAVEL").AsInteger() == 0);
    return;
  }
  // Refuses the change of type: after the message the field returns to its value before the edit,
  // or to "R" for a new row that has none, and the abort ends the handler. The group therefore
  // stays visible.
  auto volta = [this](const char* texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    const db::Value antes = R("TIPO_AGENTE").OldValue();
    if (Editando()) R("TIPO_AGENTE").SetValue(antes.IsNull() ? db::Value("R") : antes);
    ui::Abort();
  };
  // A manager or supervisor must give up the team commission before becoming another type. With
  // the box still marked, changing "S" to "V" is undone; once it is unmarked and the type cleared,
  // the change passes. Loading skips this.
  if (!aoCarregar && (!qryRepresentante.IsEmpty() || Editando())) {
    if (R("RECEBE_COMISSAO_EQUIPE").AsInteger() == 1)
      volta("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" estiver marcado. !");
    if (!Vazio(R("ID_TIPO_COMISSAO_EQUIPE")) && R("ID_TIPO_COMISSAO_EQUIPE").AsFloat() != 0)
      volta("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" do grupo \"Recebe Comissão por "
            "Equipe\" for informado. !");
  }
  gbComissaoEquipe->SetVisible(false);
}

void TF_Entidade2_Representante::CriterioClick(ui::Component* sender) {
  // A criterion refers to the agent's code, so pending agent data is saved first. If that save is
  // refused, the exception ends the method before the dialog is created.
  if (Editando()) {
    GravaRepresentante();
    qryRepresentante.Edit();
  }
  auto* d = ui::Form::Create<TF_CriterioPagamentoComissao>(GetApplication());
  Libera libera{d};
  // Reads the criteria again however the method ends, including the early return for an empty list
  // and an exception in the dialog. Being declared after libera, it is destroyed first, so the
  // grid is refreshed while the dialog still exists. Errors are swallowed because an exception
  // leaving a destructor would end the program.
  struct Rele {
    TF_Entidade2_Representante* r;
    ~Rele() {
      try {
        r->AbreCriterios();
      } catch (...) {
      }
    }
  } rele{this};
  // Adding works on an empty list; changing and removing need a current row, so the empty case is
  // tested between them.
  if (sender == b_AdicionaCriterio)
    d->NovoRegistro(Q_PagamentoComissao);
  else if (Q_PagamentoComissao.IsEmpty())
    return;
  else if (sender == b_ModificaCriterio)
    d->AlteraRegistro(Q_PagamentoComissao);
  else
    d->ExcluiRegistro(Q_PagamentoComissao, true, 0);
}
