/*
 * Lists the orders of a load list in a read-only grid and lets the user bill it from there. The
 * Faturar callback has to be set and AbrePedidos called before the form is used; the latter binds
 * the load list number and opens the query. Billing itself is done by the callback, after which
 * the form rereads the orders and closes.
 */
#include "billing/U_Faturamento_Consulta_Pedidos.h"

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"

namespace {

// A load list without a master counts as its own. If 100 has no master and is the master of 101
// and 102, asking for 100 returns the orders of all three, while asking for 101 does not return
// its own. The left joins keep orders whose category, customer or agent is missing.
const char* kSql =
    "select p.sequencial_pedido,\n"
    "       cp.descricao categoria,\n"
    "       p.codigo_cliente,\n"
    "       c.razao_social,\n"
    "       p.data_emissao,\n"
    "       rp.razao_social agente,\n"
    "       decode(p.situacao, 'P', 'Pendente', 'A', 'Aprovado', 'F', 'Faturado', 'C', 'Cancelado',\n"
    "              'R', 'Reprovado', p.situacao) situacao\n"
    "  from talvo_ven.pedido p\n"
    "  join talvo_ven.romaneio ro on ro.sequencial_romaneio = p.sequencial_romaneio\n"
    "  left join talvo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "  left join talvo_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
    "  left join talvo_fin.representante rp on rp.codigo_representante = p.codigo_representante\n"
    " where nvl(ro.sequencial_romaneio_mestre, ro.sequencial_romaneio) = :sequencial_romaneio\n"
    " order by p.sequencial_pedido";

}  // namespace

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(ui::Component* owner)
    : TF_Single_Form(owner, "F_Faturamento_Consulta_Pedidos") {
  SetCaption("Pedidos");
  SetClientSize(820, 380);
  SetPosition(ui::Position::ScreenCenter);
  b_Faturar = AddToolButton(*this, ToolBar1, "b_Faturar", "&Faturar", "Faturar Romaneio e gerar as Notas Fiscais", true);
  PlaceBefore(b_Faturar, B_Sair);
  b_Faturar->OnClick = ui::Handler(this, &TF_Faturamento_Consulta_Pedidos::b_FaturarClick);

  Q_Pedidos = std::make_unique<db::Query>(&DataModule_Library->Database1);
  Q_Pedidos->SQL().SetText(kSql);
  DS_Pedidos.SetDataSet(Q_Pedidos.get());

  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  // Orders are looked at here, never added or removed.
  cxGrid1DBTableView1->SetReadOnly(true);
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {
      {"SEQUENCIAL_PEDIDO", "Pedidos", 70}, {"CATEGORIA", "Categoria", 175}, {"CODIGO_CLIENTE", "Cliente", 65},
      {"RAZAO_SOCIAL", "Razão Social", 200}, {"DATA_EMISSAO", "Emissão", 80}, {"AGENTE", "Agente", 130},
      {"SITUACAO", "Situação", 80},
  };
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("cxGrid1DBTableView1") + c.campo, cxGrid1DBTableView1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  cxGrid1DBTableView1->SetDataSource(&DS_Pedidos);
}

// Members are destroyed in reverse order of declaration, so DS_Pedidos goes before the query it
// points to.
TF_Faturamento_Consulta_Pedidos::~TF_Faturamento_Consulta_Pedidos() = default;

void TF_Faturamento_Consulta_Pedidos::AbrePedidos(double sequencialRomaneio) {
  Q_Pedidos->Close();
  Q_Pedidos->ParamByName("sequencial_romaneio").SetAsFloat(sequencialRomaneio);
  Q_Pedidos->Open();
}

void TF_Faturamento_Consulta_Pedidos::b_FaturarClick(ui::Component*) {
  // A failure of the billing leaves the list open; the error goes on to the error dialog.
  if (Faturar) Faturar();
  // The parameter is not bound again, so the reread relies on the value AbrePedidos set. An empty
  // callback skips the billing but still rereads and closes.
  Q_Pedidos->Close();
  Q_Pedidos->Open();
  Close();
}
