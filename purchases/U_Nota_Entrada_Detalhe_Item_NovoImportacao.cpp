// The item screen's import declaration: the kind, number and registration date of the DI, the
// exporter, where and when the goods were cleared ("Declaração de Importação"), and the import-tax
// base, customs expenses and IOF ("Valores").
#include "platform/ui/FieldDataLink.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

void TF_Nota_Entrada_Detalhe_Item_Novo::CriaDeclaracaoImportacao() {
  const auto rotulo = [this](QWidget* pai, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, std::string("lbl") + texto, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  const auto edit = [this](QWidget* pai, const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  const auto dataEdit = [this](QWidget* pai, const char* nome, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, pai);
    e->SetBounds(x, y, 110, 21);
    return e;
  };
  QWidget* di = TabSheet3->Widget();
  cxDBRadioGroup2 = new ui::DBRadioGroup(this, "cxDBRadioGroup2", di);
  cxDBRadioGroup2->SetCaption("Tipo DI");
  cxDBRadioGroup2->SetBounds(8, 4, 420, 46);
  cxDBRadioGroup2->SetColumns(3);
  cxDBRadioGroup2->SetItems({"Declaração de Importação", "Declaração Simplificada", "Declaração Única"});
  cxDBRadioGroup2->Values = {"1", "2", "3"};
  rotulo(di, "Número DI", 8, 56, 110);
  DBEdit62 = edit(di, "DBEdit62", 8, 72, 130);
  rotulo(di, "Data Registro DI", 146, 56, 110);
  cxDBDateEdit1 = dataEdit(di, "cxDBDateEdit1", 146, 72);
  rotulo(di, "Exportador", 264, 56, 110);
  DBEdtExportador = edit(di, "DBEdtExportador", 264, 72, 90);
  rotulo(di, "UF Desembaraço", 8, 100, 110);
  DBEdit66 = edit(di, "DBEdit66", 8, 116, 40);
  rotulo(di, "Local Desembaraço", 56, 100, 200);
  DBEdit67 = edit(di, "DBEdit67", 56, 116, 240);
  rotulo(di, "Data Desembaraço", 304, 100, 110);
  cxDBDateEdit2 = dataEdit(di, "cxDBDateEdit2", 304, 116);
  QWidget* valores = TabSheet11->Widget();
  rotulo(valores, "Base Cálculo I.I.", 8, 8, 120);
  DBEdit26 = edit(valores, "DBEdit26", 8, 24, 110);
  rotulo(valores, "Despesas Aduaneiras", 126, 8, 130);
  DBEdit36 = edit(valores, "DBEdit36", 126, 24, 110);
  rotulo(valores, "IOF", 244, 8, 60);
  DBEdit64 = edit(valores, "DBEdit64", 244, 24, 110);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaDeclaracaoImportacao(db::DataSource* fonte) {
  cxDBRadioGroup2->SetField(ui::BindField(fonte, "TIPO_DI"));
  cxDBDateEdit1->SetField(ui::BindField(fonte, "DATA_REGISTRO_DI"));
  cxDBDateEdit2->SetField(ui::BindField(fonte, "DATA_DESEMBARACO"));
  const std::pair<ui::DBEdit*, const char*> edits[] = {
      {DBEdit62, "NUMERO_DI"},       {DBEdtExportador, "ID_ENTIDADE_EXPORTADOR"},
      {DBEdit66, "UF_DESEMBARACO"},  {DBEdit67, "LOCAL_DESEMBARACO"},
      {DBEdit26, "BASE_CALCULO_IMPORTACAO"}, {DBEdit36, "DESPESAS_ADUANEIRAS"},
      {DBEdit64, "IOF"}};
  for (const auto& [e, campo] : edits) e->SetField(ui::BindField(fonte, campo));
}
