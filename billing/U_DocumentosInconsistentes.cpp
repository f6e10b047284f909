/*
 * Lists a company's billing invoices with the state of their electronic documents, filtered by
 * optional blocks in the query text. The caller switches the blocks, sets the parameters, opens
 * the query and sets ExibeNotasNaTela before showing the form. The button then copies the listed
 * load lists to scratch list 99, hands the period they span to that callback and closes.
 */
#include "billing/U_DocumentosInconsistentes.h"

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

namespace {

// Outgoing invoices of billing for the company; the totals over all rows
// count the invoices of the listed orders and the printed ones among them.
const char* kSql =
    "select x.*\n"
    "  from (select n.sequencial_nota_saida,\n"
    "               nvl(nf.modelo_documento, cp.modelo_documento) modelo,\n"
    "               n.especie,\n"
    "               n.serie,\n"
    "               n.nota_saida,\n"
    "               n.sequencial_romaneio,\n"
    "               substr(talvo_nfe.descricao_situacao(nf.situacao), 1, 100) situacao,\n"
    "               substr(talvo_nfe.descricao_forma_emissao(nf.forma_emissao), 1, 100) forma_emissao,\n"
    "               decode(nvl(p.reentrega, 0), 0, 'Não', 'Sim') reentrega,\n"
    "               n.codigo_cliente,\n"
    "               c.razao_social,\n"
    "               n.data_emissao,\n"
    "               sum((select count(*)\n"
    "                      from talvo_mat.nota_saida o\n"
    "                     where o.sequencial_pedido = n.sequencial_pedido\n"
    "                       and nvl(o.origem, 'A') <> 'M')) over () notas_fiscais,\n"
    "               sum((select count(*)\n"
    "                      from talvo_mat.nota_saida o, talvo_ven.categoria_pedido oc\n"
    "                     where o.sequencial_pedido = n.sequencial_pedido\n"
    "                       and nvl(o.origem, 'A') <> 'M'\n"
    "                       and oc.sequencial_categoria_pedido = o.sequencial_categoria_pedido\n"
    "                       and (o.situacao in ('C', 'R', 'I')\n"
    "                            or (o.situacao = 'G' and nvl(oc.gera_doc_sem_validade_fiscal, 0) <> 0)))) over ()\n"
    "                 notas_impressas,\n"
    "               min(r.data) over () menor_data,\n"
    "               max(r.data) over () maior_data\n"
    "          from talvo_mat.nota_saida n\n"
    "          join talvo_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal\n"
    "          join talvo_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido\n"
    "          left join talvo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "          left join talvo_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio\n"
    "          left join talvo_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "         where n.codigo_empresa = :codigo_empresa\n"
    "           and n.origem = 'A'\n"
    "           /*CRITERIO-DATA-SAIDA(R) and trunc(n.data_saida) = ::data_faturamento CRITERIO-DATA-SAIDA(R)*/\n"
    "           /*CRITERIO-EMISSAO-NORMAL(R) and nf.forma_emissao = 1 CRITERIO-EMISSAO-NORMAL(R)*/\n"
    "           /*CRITERIO-FATURADO(R) and p.situacao = 'F' CRITERIO-FATURADO(R)*/\n"
    "           /*CRITERIO-AUTORIZADO(R) and nf.situacao = 'A' CRITERIO-AUTORIZADO(R)*/\n"
    "           /*CRITERIO-DIGITACAO(R) and nf.situacao = 'D' CRITERIO-DIGITACAO(R)*/\n"
    "           /*CRITERIO-PROCESSAMENTO(R) and nf.situacao = 'P' CRITERIO-PROCESSAMENTO(R)*/\n"
    "           /*CRITERIO-EMISSAO-CONTINGENCIA(R) and nf.forma_emissao in (2, 3, 4, 5) CRITERIO-EMISSAO-CONTINGENCIA(R)*/\n"
    "           /*CRITERIO-CONTINGENCIA(R) and nf.situacao = 'P' CRITERIO-CONTINGENCIA(R)*/\n"
    "           /*CRITERIO-CONTINGENCIA-ANTERIORES(R) and trunc(n.data_saida) < ::data_faturamento CRITERIO-CONTINGENCIA-ANTERIORES(R)*/\n"
    "           /*CRITERIO-DENEGADO(R) and nf.situacao = 'G' CRITERIO-DENEGADO(R)*/\n"
    "           /*CRITERIO-CANCELADA(R) and nf.situacao = 'C' CRITERIO-CANCELADA(R)*/\n"
    "       ) x\n"
    " where 1 = 1\n"
    "   /*CRITERIO-FATURADO-02(R) and x.notas_impressas < x.notas_fiscais CRITERIO-FATURADO-02(R)*/\n"
    " order by x.sequencial_romaneio, x.nota_saida";

}  // namespace

// Names as they stand in the comment markers of kSql. A caller passes the whole list to switch all
// blocks off before turning its own on, so a block added to the SQL has to be added here too, or
// it could stay on from an earlier use.
const std::vector<std::string>& TF_DocumentosInconsistentes::BlocosCriterio() {
  static const std::vector<std::string> blocos = {
      "CRITERIO-DATA-SAIDA",     "CRITERIO-EMISSAO-NORMAL",           "CRITERIO-FATURADO",
      "CRITERIO-FATURADO-02",    "CRITERIO-AUTORIZADO",               "CRITERIO-DIGITACAO",
      "CRITERIO-PROCESSAMENTO",  "CRITERIO-CONTINGENCIA",             "CRITERIO-CONTINGENCIA-ANTERIORES",
      "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-DENEGADO",           "CRITERIO-CANCELADA"};
  // The vector is a function-local static, built on the first call and shared by later ones, so
  // the returned reference stays valid.
  return blocos;
}

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(ui::Component* owner)
    : TF_Consult_Form5(owner, "F_DocumentosInconsistentes") {
  SetCaption("Documentos Inconsistentes");
  SetClientSize(900, 420);
  SetPosition(ui::Position::ScreenCenter);
  // The inherited detail and print buttons are hidden here; the tool bar gets the button that
  // carries the load lists back instead.
  b_detalhe->SetVisible(false);
  b_imprime->SetVisible(false);
  b_ExibirNotas = AddToolButton(*this, ToolBar1, "b_ExibirNotas", "E&xibir Notas",
                                "Exibir as notas inconsistentes na tela principal", true);
  PlaceBefore(b_ExibirNotas, B_Sair);
  b_ExibirNotas->OnClick = ui::Handler(this, &TF_DocumentosInconsistentes::b_ExibirNotasClick);

  // Only the text is set here, nothing is opened: the caller still has to choose the blocks and
  // bind CODIGO_EMPRESA, and the date when a block uses it.
  Q_DocumentosInconsistentes = std::make_unique<db::Query>(&DataModule_Library->Database1);
  Q_DocumentosInconsistentes->SQL().SetText(kSql);
  DS_DocumentosInconsistentes.SetDataSet(Q_DocumentosInconsistentes.get());

  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SetReadOnly(true);
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {
      {"MODELO", "Mod", 35},           {"ESPECIE", "Esp", 45},          {"SERIE", "Série", 40},
      {"NOTA_SAIDA", "Documento", 70}, {"SEQUENCIAL_ROMANEIO", "Romaneio", 65},
      {"SITUACAO", "Situação", 110},   {"FORMA_EMISSAO", "Modo", 110}, {"REENTREGA", "Reentrega", 65},
      {"CODIGO_CLIENTE", "Destinatário", 80}, {"RAZAO_SOCIAL", "Razão Social", 190},
      {"DATA_EMISSAO", "Emissão", 75},
  };
  // The field name is both the end of the column's name and its data binding, so NOTA_SAIDA
  // becomes cxGrid1DBTableView1NOTA_SAIDA; each campo has to be a column of the outer select.
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("cxGrid1DBTableView1") + c.campo, cxGrid1DBTableView1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  cxGrid1DBTableView1->SetDataSource(&DS_DocumentosInconsistentes);
}

TF_DocumentosInconsistentes::~TF_DocumentosInconsistentes() = default;

// Collects the load lists of the rows and reports their earliest and latest dates. With a closed
// or empty query both dates stay 0, list 99 stays empty, and the callback still runs.
void TF_DocumentosInconsistentes::b_ExibirNotasClick(ui::Component* sender) {
  B_LocalizaClick(sender);
  db::Query& q = *Q_DocumentosInconsistentes;
  // Emptied before the query is looked at, so list 99 never keeps load lists of an earlier call
  // when there is nothing to add.
  LimpaClausulaIn(99);
  db::TDateTime menor = 0, maior = 0;
  if (q.Active()) {
    const auto marca = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next()) {
      const db::Value romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").Value();
      // An invoice can have no load list; such rows are skipped. A load list with several invoices
      // is passed once per invoice.
      if (!romaneio.IsNull()) InsereClausulaIn(99, TVariant::Float(romaneio.AsFloat()));
    }
    if (!q.IsEmpty()) {
      // MENOR_DATA and MAIOR_DATA are computed over the whole result, so every row holds the same
      // pair and the first is enough.
      q.First();
      menor = q.FieldByName("MENOR_DATA").AsFloat();
      maior = q.FieldByName("MAIOR_DATA").AsFloat();
    }
    // The walk moved the cursor; the bookmark puts it back on the user's row.
    q.GotoBookmark(marca);
  }
  // The callback is optional, so it is tested before the call; an empty std::function would throw.
  if (ExibeNotasNaTela) ExibeNotasNaTela(menor, maior);
  Close();
}
