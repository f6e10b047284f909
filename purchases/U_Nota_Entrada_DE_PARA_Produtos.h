#pragma once
// The XML import form of the purchase invoices (newest layouts: NF-e 4.00, CT-e 3.00 and 4.00) at
// the interface the intake page drives: the caller sets company, state and key, hands it the stored
// XML, lets it read the document (ExecutaWS gives the emitter's and the recipient's CNPJ), gives it
// the supplier and shows it; the clerk maps the products and saves there. The form comes with the
// import work: until then the factory is empty and the intake says the import is not available.
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Component;
}

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
  virtual ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() = default;

  double CodigoEmpresa = 0;
  std::string UfEmpresa;
  std::string nChaveAcesso;
  std::string nEspecie;  // "NFE" or "CTE"
  double codigo_fornecedor = 0;
  // Set by ExecutaWS: the emitter's and the recipient's CNPJ (the CPF without one).
  std::string CNPJEmitente;
  std::string CNPJDestinatario;
  // The intake's moverXML, for the NF-e 3.10 screen's save to run once the invoice is committed.
  std::function<void()> MoveXmlImportado;

  // XMLDocument1 deactivated, cleared and given the text (UTF-8).
  virtual void CarregaXML(const std::string& texto) = 0;
  // Reads the loaded document as a processed NF-e or CT-e; an unreadable one raises an error.
  virtual void ExecutaWS(const std::string& especie) = 0;
  virtual int ShowModal() = 0;
};

using CriacaoImportacaoXml =
    std::function<std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Component* owner)>;
// Filled where the import forms are built; empty: not available in this version.
// V3: NF-e 4.00, CT-e 3.00 and 4.00; V2: NF-e 3.10, CT-e 2.00; V1: the legacy NF-e 2.00, CT-e 1.04.
CriacaoImportacaoXml& CriaImportacaoXmlV3();
CriacaoImportacaoXml& CriaImportacaoXmlV2();
CriacaoImportacaoXml& CriaImportacaoXmlV1();
