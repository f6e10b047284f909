#pragma once
// TF_NFe: the NF-e generation form of the fiscal side operations. Invoice
// printing creates it owned by the issued-invoice list, shows it (the
// generation shows its progress there), hands it the outgoing invoices to
// generate and releases it afterwards. The form is not in this version: the
// factory is empty until it lands, and the caller then tells the user the
// function is not available; tests put a fake in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class TF_NFe : public ui::Form {
public:
  explicit TF_NFe(ui::Component* owner, std::string_view name = "F_NFe") : Form(owner, name) {}

  // Generates the electronic invoices of the outgoing invoices `nronf` (their
  // SEQUENCIAL_NOTA_SAIDA; `count` of them, the whole list) with the current
  // company's NF-e parameters; `tpnf` "F" for outgoing invoices of billing,
  // `nfini` the confirmed first form number (−1 when forms are not numbered).
  // Fills TALVO.CLAUSULA_IN key 1 with the keys. Failures raise.
  virtual void gerarNFe(const std::vector<int64_t>& nronf, int count, const std::string& tpnf, double nfini,
                        int funcaoEmissor) = 0;
};

using FabricaNFe = std::function<TF_NFe*(ui::Component* owner)>;
// Empty in this version.
FabricaNFe& CriaNFe();
