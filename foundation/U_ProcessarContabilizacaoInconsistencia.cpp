#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"

#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Erro.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteConsulta.h"
#include "platform/report/Relatorio.h"

namespace {

const char* kSql =
    "select i.*,\n"
    "       substr(i.descricao_erro, 1, 250) descricao\n"
    "  from talvo_fis.inconsistencia_contabilizacao i\n"
    "order by i.data,\n"
    "         i.especie";

// The printed report: landscape A4, detail columns as the list shows them
// with the whole error text.
const char* kModelo = R"({
  "titulo": "Relação Inconsistências Contabilização",
  "dados": "inconsistencias",
  "imprimeSeVazio": true,
  "pagina": {"tamanho": "A4", "orientacao": "paisagem",
             "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {
    "cabecalhoPagina": {"altura": 22, "elementos": [
      {"tipo": "texto", "x": 0, "y": 0, "largura": 277, "altura": 7, "texto": "[Titulo]",
       "alinhamento": "centro", "fonte": {"tamanho": 12, "negrito": true}},
      {"tipo": "texto", "x": 0, "y": 9, "largura": 20, "altura": 5, "texto": "Empresa:"},
      {"tipo": "texto", "x": 20, "y": 9, "largura": 150, "altura": 5, "texto": "[EMPRESA_CONTABIL]"},
      {"tipo": "texto", "x": 180, "y": 9, "largura": 20, "altura": 5, "texto": "Período:"},
      {"tipo": "texto", "x": 200, "y": 9, "largura": 77, "altura": 5, "texto": "[PERIODO_CONTABIL]"},
      {"tipo": "texto", "x": 0, "y": 16, "largura": 20, "altura": 5, "texto": "Empresa"},
      {"tipo": "texto", "x": 20, "y": 16, "largura": 25, "altura": 5, "texto": "Espécie"},
      {"tipo": "texto", "x": 45, "y": 16, "largura": 25, "altura": 5, "texto": "Data"},
      {"tipo": "texto", "x": 70, "y": 16, "largura": 40, "altura": 5, "texto": "Chave"},
      {"tipo": "texto", "x": 110, "y": 16, "largura": 35, "altura": 5, "texto": "Documento"},
      {"tipo": "texto", "x": 145, "y": 16, "largura": 132, "altura": 5, "texto": "Descrição"},
      {"tipo": "linha", "x": 0, "y": 21.5, "largura": 277, "altura": 0}]},
    "detalhe": {"altura": 5, "elementos": [
      {"tipo": "campo", "x": 0, "y": 0, "largura": 20, "altura": 5, "campo": "CODIGO_EMPRESA"},
      {"tipo": "campo", "x": 20, "y": 0, "largura": 25, "altura": 5, "campo": "ESPECIE"},
      {"tipo": "campo", "x": 45, "y": 0, "largura": 25, "altura": 5, "campo": "DATA", "formato": "dd/mm/yyyy"},
      {"tipo": "campo", "x": 70, "y": 0, "largura": 40, "altura": 5, "campo": "CHAVE"},
      {"tipo": "campo", "x": 110, "y": 0, "largura": 35, "altura": 5, "campo": "DOCUMENTO"},
      {"tipo": "campo", "x": 145, "y": 0, "largura": 132, "altura": 5, "campo": "DESCRICAO_ERRO",
       "quebraLinha": true}]},
    "rodapePagina": {"altura": 6, "elementos": [
      {"tipo": "texto", "x": 0, "y": 1, "largura": 80, "altura": 5, "texto": "Emissão: [Data]"},
      {"tipo": "texto", "x": 237, "y": 1, "largura": 40, "altura": 5, "texto": "Pag.: [Pagina]",
       "alinhamento": "direita"}]}
  }
})";

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner)
    : TF_Single_Form5(owner, "F_ProcessarContabilizacaoInconsistencia") {
  SetCaption("Inconsistências Contábeis");
  SetClientSize(860, 420);
  B_Imprime = AddToolButton(*this, ToolBar1, "B_Imprime", "&Imprime");
  B_Imprime->SetHint("Imprimir o relatório");
  PlaceBefore(B_Imprime, B_Sair);
  B_Imprime->OnClick = ui::Handler(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

  Q_Inconsistencia = std::make_unique<db::Query>(&DataModule_Library->Database1);
  Q_Inconsistencia->SQL().SetText(kSql);
  DS_Inconsistencia.SetDataSet(Q_Inconsistencia.get());

  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SetReadOnly(true);
  struct Coluna {
    const char* nome;
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {
      {"cxGrid1DBTableView1CODIGO_EMPRESA", "CODIGO_EMPRESA", "Empresa", 60},
      {"cxGrid1DBTableView1DATA", "DATA", "Data", 80},
      {"cxGrid1DBTableView1CHAVE", "CHAVE", "Chave", 120},
      {"cxGrid1DBTableView1ESPECIE", "ESPECIE", "Espécie", 80},
      {"cxGrid1DBTableView1DOCUMENTO", "DOCUMENTO", "Documento", 100},
      {"cxGrid1DBTableView1DESCRICAO", "DESCRICAO", "Descrição", 400},
  };
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, c.nome, cxGrid1DBTableView1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetTitleAlignment(Qt::AlignCenter);
  }
  cxGrid1DBTableView1->FooterSummaries = {{"CODIGO_EMPRESA", ui::SummaryKind::Count, "Total:,0", nullptr}};
  cxGrid1DBTableView1->SetShowFooter(true);
  cxGrid1DBTableView1->SetDataSource(&DS_Inconsistencia);

  auto baseCreate = OnCreate;
  OnCreate = [this, baseCreate](ui::Component* s) {
    if (baseCreate) baseCreate(s);
    FormCreate(s);
  };
}

// The grid goes with the form's components; the data source lets go of its links itself.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component*) {
  sEmpresaContabil = RazaoSocialEmpresa(static_cast<double>(EmpresaAtual()));
  const std::string hoje = db::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
  sPeriodoContabil = hoje + " a " + hoje;
}

std::unique_ptr<report::Relatorio> TF_ProcessarContabilizacaoInconsistencia::Relatorio() {
  auto r = std::make_unique<report::Relatorio>(report::Modelo::DeJson(kModelo));
  // The company and period labels are filled as the report prints.
  const std::string sql =
      std::string("select i.*, :empresa EMPRESA_CONTABIL, :periodo PERIODO_CONTABIL from (") + kSql + ") i";
  Q_Relatorio = std::make_unique<report::FonteConsulta>(
      DataModule_Library->Database1.Session(), sql,
      db::Params{{"empresa", sEmpresaContabil}, {"periodo", sPeriodoContabil}});
  r->dados.Tabela("inconsistencias", *Q_Relatorio);
  return r;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*) { Relatorio()->Imprime(); }

void ExibeInconsistenciasContabeis() {
  auto* tela = LibraryApplication().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{tela};
  tela->Q_Inconsistencia->Close();
  tela->Q_Inconsistencia->Open();
  if (!tela->Q_Inconsistencia->IsEmpty()) tela->ShowModal();
}

