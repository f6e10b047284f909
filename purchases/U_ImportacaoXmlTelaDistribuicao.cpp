// The cost distribution on the import screens: its insert and delete buttons, the account and
// cost-object lookups (button and F3).
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaDistribuicao() {  // esboço
  for (int i = 0; i < cxGrid5->ColumnCount(); ++i) {
    ui::GridColumn* c = cxGrid5->Column(i);
    const int tipo = c->FieldName() == "CodigoContaContabil" ? 8 : c->FieldName() == "CodigoObjetoCusto" ? 9 : -1;
    if (tipo < 0) continue;
    c->HasButton = true;
    c->OnButtonClick = [this, tipo, campo = c->FieldName()](ui::GridColumn*) {
      const std::string codigo = modelo.pesquisaCampo(tipo);
      db::MemTable& t = modelo.RxMDistribuicaoCusto;
      if (codigo.empty() || t.IsEmpty()) return;
      if (t.State() == db::DataSetState::Browse) t.Edit();
      t.FieldByName(campo).SetAsString(codigo);
    };
  }
}

}  // namespace compras
