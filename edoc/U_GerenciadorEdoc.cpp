#include "edoc/U_GerenciadorEdoc.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"

namespace {

// Stands in for the managers until they are in this version.
class GerenciadorNaoDisponivel : public IImplementsEdoc {
public:
  void parametroControleDataFaturamento(int, const std::string&, int) override {}
  void gerenciarRomaneio() override { FuncaoNaoDisponivel("Gerenciador eDoc"); }
  void gerenciarMDFe() override { FuncaoNaoDisponivel("Gerenciador eDoc"); }
};

}  // namespace

FabricaGerenciadorEdoc& FabricaGerenciador() {
  static FabricaGerenciadorEdoc fabrica;
  return fabrica;
}

void CriaGerenciadorEdoc(std::uint8_t tipo, IImplementsEdoc*& gerenciador, double codigo_empresa) {
  static GerenciadorNaoDisponivel naoDisponivel;
  gerenciador = nullptr;
  if (FabricaGerenciador()) gerenciador = FabricaGerenciador()(tipo, codigo_empresa);
  if (!gerenciador) gerenciador = &naoDisponivel;
}

std::unique_ptr<fiscal::NFe> CriaComponenteNFeEmpresa(int codigo_empresa) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT P.DIRETORIO_TEMPLATES, P.ARQUIVO_LOGO, P.IDENTIFICACAO_AMBIENTE_NFE, E.CNPJ, E.UF "
      "  FROM TALVO_FIS.EMPRESA E LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
      " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("CODIGO_EMPRESA").SetAsInteger(codigo_empresa);
  q.Open();
  auto nfe = std::make_unique<fiscal::NFe>();
  if (!q.IsEmpty()) {
    nfe->setDiretorioTemplates(q.FieldByName("DIRETORIO_TEMPLATES").AsString());
    nfe->DanfeSettings.LogotipoEmitente = q.FieldByName("ARQUIVO_LOGO").AsString();
    if (!q.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").IsNull())
      nfe->setAmbiente(static_cast<int>(q.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsInteger()));
    nfe->setCNPJ(q.FieldByName("CNPJ").AsString());
    nfe->setUF(q.FieldByName("UF").AsString());
  }
  return nfe;
}
