#include "printing/U_ImpressaoNotaSaidaLista.h"

#include <cstdint>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"

namespace nota_saida {

const char* const kListaSemNotas = "A seleção não contém nota fiscal que este formulário imprima.";

std::string PedidoPelosItensDoRomaneio(const std::string& nota, const std::string& item, const std::string& pedido) {
  return "  JOIN (SELECT DISTINCT IR.SEQUENCIAL_NOTA_SAIDA, IR.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_ROMANEIO IR"
         "         WHERE IR.TIPO_ITEM IN ('GE','EX')) " + item + " ON " + item + ".SEQUENCIAL_NOTA_SAIDA = " + nota +
         ".SEQUENCIAL_NOTA_SAIDA"
         "  JOIN TALVO_VEN.PEDIDO " + pedido + " ON " + pedido + ".SEQUENCIAL_PEDIDO = " + item + ".SEQUENCIAL_PEDIDO";
}

bool AbreNotasDaLista(TF_Nota_Faturada& f, const std::string& select, const std::string& alias) {
  const std::vector<long long> chaves = ChavesDaLista(f.clausula_in);
  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  if (chaves.empty()) {
    ui::MessageDlg(kListaSemNotas, ui::mtInformation, ui::mbOK);
    return false;
  }
  std::string lista;
  for (size_t i = 0; i < chaves.size(); ++i) lista += (i ? ", :k" : ":k") + std::to_string(i);
  q.SQL().SetText(select);
  q.SQL().Add(" AND " + alias + ".SEQUENCIAL_NOTA_SAIDA IN (" + lista + ")");
  q.SQL().Add(" ORDER BY " + alias + ".NOTA_SAIDA, " + alias + ".SEQUENCIAL_NOTA_SAIDA");
  for (size_t i = 0; i < chaves.size(); ++i) q.ParamByName("k" + std::to_string(i)).SetValue(db::Value(static_cast<int64_t>(chaves[i])));
  q.Open();
  q.First();
  return true;
}

}  // namespace nota_saida
